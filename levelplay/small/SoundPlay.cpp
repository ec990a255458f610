/*
 * Plays the AudioSource on its own object, and does nothing without one.
 */
#include "levelplay/small/SoundPlay.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/audio/AudioSource.hpp"

namespace levelplay {

void SoundPlay::OnClick() {
    if (auto* source = object().getComponent<engine::AudioSource>()) {
        source->play();
    }
}

}  // namespace levelplay
