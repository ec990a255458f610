#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/engine/physics/ColliderShape.hpp"

namespace engine {

class Collider;
class Rigidbody;

// The world's record of one registered collider: its Bullet shape and object, and what they were
// built from, so that a change of the collider's fields or of its Rigidbody rebuilds them.
class PhysicsBody {
public:
    enum class Role { Static, Kinematic, Dynamic, Character, Trigger };

    PhysicsBody(Collider& owner, bool character) : collider(owner), isCharacter(character) {}
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    btRigidBody* rigidBody() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
    bool carriesRigidbody() const { return role == Role::Kinematic || role == Role::Dynamic; }

    Collider& collider;
    const bool isCharacter;
    std::size_t index = 0;  // place in the world's list
    bool stale = true;      // rebuild before the next use
    bool inWorld = false;

    Role role = Role::Static;
    Rigidbody* rigidbody = nullptr;  // the Rigidbody this collider carries, if any
    ColliderShape builtShape;
    glm::vec3 builtScale{1.0f};
    glm::vec3 builtCenter{0.0f};
    float builtMass = 0.0f;
    bool builtTrigger = false;
    bool builtKinematic = false;
    bool builtGravity = true;

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;

    // The object's pose as the world last saw or wrote it, and the engine's transform stamp then.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t syncedStamp = 0;
    bool resting = false;   // asleep in Bullet until something moves it
    bool unstepped = true;  // built since the last step, which must see it awake
};

}  // namespace engine
