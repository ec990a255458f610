/*
 * Adds its own non-looping AudioSource at creation and plays one of two clips through it, chosen
 * by id.
 */
#include "levelplay/ScaredRunningSound.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/audio/AudioSource.hpp"

namespace levelplay {

void ScaredRunningSound::onCreate() {
    auto& source = object().addComponent<engine::AudioSource>();
    source.loop = false;
    source.playOnAwake = false;
    Asource = engine::refTo(&source);
}

void ScaredRunningSound::Soundtype() {
    const std::shared_ptr<const engine::AudioClip>* voice = nullptr;
    if (id == 0) {
        voice = &Male;
    } else if (id == 1) {
        voice = &Female;
    }
    // Any id other than 0 or 1 leaves voice null, and a clip the scene left unset is also passed
    // over silently.
    if (voice == nullptr || !*voice || !Asource) {
        return;
    }
    Asource->clip = *voice;
    Asource->playOneShot(*voice);
}

}  // namespace levelplay
