#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/physics/ColliderShape.hpp"

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

// A solid or trigger volume on a scene object. Without a Rigidbody on its object it is static,
// but it follows its object every fixed step, so a trigger carried by a moving object moves with
// it. Registers itself with the engine's PhysicsWorld while it is active and enabled.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    // False: character controllers pass through it (loose props that a character shoves aside
    // rather than stops at, so that one can never pin it); bodies and queries still meet it.
    bool blocksCharacters = true;

    // The Rigidbody on this collider's object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;  // the world's record of this collider while registered
};

}  // namespace engine
