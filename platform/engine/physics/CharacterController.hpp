#pragma once

#include <glm/glm.hpp>

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/CollisionFlags.hpp"

namespace engine {

// An upright capsule moved by explicit motions that slide along what they hit and climb steps up
// to stepOffset. It is a collider too, so triggers see the character. `center` is the capsule's
// centre relative to the object (one metre up by default, feet at the object's origin).
class CharacterController : public Collider {
public:
    CharacterController() { center = glm::vec3(0.0f, 1.0f, 0.0f); }

    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees; steeper ground is a wall
    float skinWidth = 0.02f;

    // Moves the object by `motion` (world units), stopped or deflected by solid colliders.
    CollisionFlags move(glm::vec3 motion);
    CollisionFlags collisionFlags() const { return flags_; }
    // Something was below the capsule during the last move.
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    glm::vec3 velocity() const { return velocity_; }

    ColliderShape shape() const override;

private:
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
