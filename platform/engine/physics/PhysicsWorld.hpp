#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/engine/System.hpp"
#include "platform/engine/physics/CollisionFlags.hpp"
#include "platform/engine/physics/RaycastHit.hpp"

namespace engine {

class BulletScene;
class CharacterController;
class Collider;
class Engine;
class Object;
class PhysicsBody;
class Rigidbody;

// Whether a query sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// The engine's physics over Bullet: a fixed step of 0.02 s with gravity -9.81 on Y, then the
// trigger calls. A trigger pair (a trigger collider and any other collider) calls
// onTriggerEnter once, onTriggerStay every step while they overlap and onTriggerExit when they
// part or when either collider stops being active; every enabled behaviour on both objects gets
// the call. A collider whose object was removed gets no further call, nor does its partner hear
// about it.
class PhysicsWorld : public System {
public:
    // Provides the world as a service of the engine and adds it to the frame.
    static PhysicsWorld& install(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 gravity);

    // The nearest solid collider (and trigger, when asked) along the ray, passing through the
    // colliders of `ignore` and its children. Colliders are seen where they stood at the last
    // fixed step, or where they were added since.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      QueryTriggers triggers = QueryTriggers::Ignore,
                                      const Object* ignore = nullptr);

    // The first solid collider a sphere of `radius` meets when swept from `origin` along
    // `direction`, passing through the colliders of `ignore` and its children; the hit's distance
    // is how far the sphere's centre travels before it touches.
    std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance, const Object* ignore = nullptr);

    // Colliders whose volume overlaps the sphere.
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // Trigger pairs overlapping after the last step.
    std::size_t overlappingPairCount() const { return pairs_.size(); }
    // Colliders registered with the world.
    std::size_t colliderCount() const { return bodies_.size(); }

    void fixedStep(double dt) override;
    void sceneUnloaded() override;

    // Registration, called by the components themselves.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);
    // Moves a character's capsule; the controller's move() calls this.
    CollisionFlags moveCharacter(CharacterController& character, glm::vec3 motion);

private:
    enum class Contact { Enter, Stay, Exit };
    struct Pair {
        Collider* a;
        Collider* b;
        auto operator<=>(const Pair&) const = default;
    };
    struct PairEvent {
        Pair pair;
        Contact contact;
    };
    struct PendingExit {
        Ref<Collider> a;
        Ref<Collider> b;
    };

    void syncBodies();
    void syncIfColliderAdded();
    void syncBody(PhysicsBody& body);
    // `stamp` is the body's object's Transform::worldStamp() now.
    bool needsRebuild(const PhysicsBody& body, std::uint64_t stamp) const;
    void rebuild(PhysicsBody& body);
    void leaveWorld(PhysicsBody& body);
    void wakePartners(const PhysicsBody& body);
    bool poseChanged(PhysicsBody& body, std::uint64_t stamp);
    void markSynced(PhysicsBody& body);
    void pushPoseToBullet(PhysicsBody& body, std::uint64_t stamp);
    void pullPoseFromBullet(PhysicsBody& body);
    void collectPairs();
    void diffPairs();
    void deliverPendingExits();
    void deliverPairEvents();
    void notify(Collider& self, Contact contact, Collider& other);
    void dropPairsOf(Collider& collider);
    void markObjectStale(Object& object);

    Engine& engine_;
    std::unique_ptr<BulletScene> scene_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    bool colliderAdded_ = false;  // since the last sync: its fields may have been set since
    std::vector<Pair> pairs_;     // overlapping after the last step, sorted
    std::vector<Pair> current_;   // being collected
    std::vector<PairEvent> events_;
    std::vector<PendingExit> pendingExits_;
    std::vector<PendingExit> deliveringExits_;
};

}  // namespace engine
