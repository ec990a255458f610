#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

// Collision groups: who pairs with whom in the broadphase. Statics (colliders without a
// Rigidbody, moved with their object) and kinematic bodies never pair with each other, so a
// crowd of moving people costs no pairs among themselves.
namespace collision_group {
constexpr int kStatic = 1;
constexpr int kKinematic = 2;
constexpr int kDynamic = 4;
constexpr int kCharacter = 8;
constexpr int kTrigger = 16;
constexpr int kQuery = 32;
constexpr int kSolids = kStatic | kKinematic | kDynamic | kCharacter;
}  // namespace collision_group

// Bullet's world and everything it needs, owned together and torn down in order.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
