#pragma once

#include "platform/engine/Behaviour.hpp"

namespace levelplay {

// A click sound for a UI button: plays the audio source on its own object.
class SoundPlay : public engine::Behaviour {
public:
    void OnClick();
};

}  // namespace levelplay
