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
class alignas(64) PhysicsBody {
public:
    enum class Role { Static, Kinematic, Dynamic, Character, Trigger };

    PhysicsBody(Collider& owner, bool character) : collider(owner), isCharacter(character) {}
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    btRigidBody* rigidBody() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
    bool carriesRigidbody() const { return role == Role::Kinematic || role == Role::Dynamic; }

    // Every step reads the first cache line of every body, and the second of those that moved or
    // whose shape is compared: the fields are ordered, and the record aligned, for that.
    Collider& collider;
    Rigidbody* rigidbody = nullptr;  // the Rigidbody this collider carries, if any
    std::unique_ptr<btCollisionObject> object;
    // The engine's transform stamp when the world last saw or wrote the object's pose.
    std::uint64_t syncedStamp = 0;
    Role role = Role::Static;
    float builtMass = 0.0f;
    const bool isCharacter;
    bool stale = true;  // rebuild before the next use
    bool inWorld = false;
    bool resting = false;      // asleep in Bullet until something moves it
    bool unstepped = true;     // built since the last step, which must see it awake
    bool carriedAway = false;  // a kinematic body the game has moved since it was built
    bool builtTrigger = false;
    bool builtKinematic = false;
    bool builtGravity = true;
    glm::vec3 builtCenter{0.0f};

    alignas(64) ColliderShape builtShape;  // the second line
    glm::vec3 builtScale{1.0f};
    // The object's pose as the world last saw or wrote it.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    std::size_t index = 0;  // place in the world's list
    std::unique_ptr<btCollisionShape> shape;
};

}  // namespace engine
