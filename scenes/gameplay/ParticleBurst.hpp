#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Behaviour.hpp"

namespace scenes::gameplay {

// Throws its children out and up from where it was spawned, lets them fall to the ground and
// shrinks them away over `lifetime`: a burst of sand, dust or spit. It leaves its parent when it
// starts, so the burst plays out where the catch happened even when the prey is gone a moment
// later. With no speed, rise or gravity the bits just shrink where they are (a trail).
class ParticleBurst : public engine::Behaviour {
public:
    float speed = 4.0f;     // metres per second outwards
    float rise = 3.0f;      // metres per second upwards
    float gravity = 12.0f;  // metres per second squared
    double lifetime = 0.8;

    void onStart() override;
    void onUpdate() override;

private:
    struct Bit {
        engine::Transform* transform;
        glm::vec3 velocity;
        glm::vec3 scale;
    };
    std::vector<Bit> bits_;
    double age_ = 0.0;
};

}  // namespace scenes::gameplay
