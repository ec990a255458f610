#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Behaviour.hpp"

namespace engine {

class PhysicsWorld;

// Makes the solid colliders of its object move under physics. A kinematic body follows its
// object's transform; a dynamic one writes its pose back to the transform after every fixed step.
// isKinematic, useGravity and mass may change at any time and take effect at the next step.
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    // A continuous force (newtons), applied over the next fixed step; several add up.
    void addForce(glm::vec3 force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    std::optional<glm::vec3> velocityRequest_;
    glm::vec3 pendingForce_{0.0f};
};

}  // namespace engine
