#pragma once

#include "platform/engine/Behaviour.hpp"

namespace levelplay {

// Removes its object `duration` seconds of game time after its first frame (effects, debris).
class DestroyObjectC : public engine::Behaviour {
public:
    float duration = 0.0f;

    void onStart() override;
};

}  // namespace levelplay
