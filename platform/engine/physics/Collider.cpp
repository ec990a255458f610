/*
 * Ties a collider's registration to its enabled state: enabling adds it to the physics world,
 * disabling removes it, and both do nothing when no world is provided.
 */
#include "platform/engine/physics/Collider.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a Rigidbody there wins over a parent's.
    for (const Transform* t = &object().transform(); t != nullptr; t = t->parent()) {
        if (auto* body = t->object().getComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::onEnable() {
    if (auto* world = engine().services().find<PhysicsWorld>()) {
        world->addCollider(*this);
    }
}

void Collider::onDisable() {
    if (auto* world = engine().services().find<PhysicsWorld>()) {
        world->removeCollider(*this);
    }
}

}  // namespace engine
