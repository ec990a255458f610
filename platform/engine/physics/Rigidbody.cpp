/*
 * Holds velocity and force requests for the physics world, which it joins when enabled and leaves
 * when disabled.
 */
#include "platform/engine/physics/Rigidbody.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace engine {

void Rigidbody::setVelocity(glm::vec3 velocity) {
    velocity_ = velocity;
    // Being optional, a request for zero velocity stays distinct from no request.
    velocityRequest_ = velocity;
}

void Rigidbody::addForce(glm::vec3 force) {
    pendingForce_ += force;
}

void Rigidbody::onEnable() {
    if (auto* world = engine().services().find<PhysicsWorld>()) {
        world->addRigidbody(*this);
    }
}

void Rigidbody::onDisable() {
    if (auto* world = engine().services().find<PhysicsWorld>()) {
        world->removeRigidbody(*this);
    }
}

}  // namespace engine
