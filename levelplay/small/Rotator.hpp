#pragma once

#include "platform/engine/Behaviour.hpp"

namespace levelplay {

// Spins a prop (a wheel, a fan) about its own X axis.
class Rotator : public engine::Behaviour {
public:
    float rotationsPerMinute = 10.0f;

    void onUpdate() override;
};

}  // namespace levelplay
