/*
 * Hands a requested motion to the physics world and records what came of it. With no such world
 * the object moves freely and touches nothing.
 */
#include "platform/engine/physics/CharacterController.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace engine {

CollisionFlags CharacterController::move(glm::vec3 motion) {
    const glm::vec3 before = transform().position();
    auto* world = engine().services().find<PhysicsWorld>();
    if (world != nullptr) {
        flags_ = world->moveCharacter(*this, motion);
    } else {
        transform().translate(motion);
        flags_ = CollisionFlags::None;
    }
    const double dt = engine().time().deltaTime();
    // Velocity comes from the distance really covered, so a blocked character reports zero; 0.05
    // units in 0.01 seconds gives 5. A zero time step also gives zero.
    velocity_ =
        dt > 0.0 ? (transform().position() - before) / static_cast<float>(dt) : glm::vec3(0.0f);
    return flags_;
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

}  // namespace engine
