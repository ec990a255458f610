#include "platform/engine/physics/BulletScene.hpp"

namespace engine {
namespace {
// Every trigger pair and every contact keeps a manifold and an algorithm; pools this large keep
// a crowded level off the heap during play.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 32768;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 32768;
    return info;
}
}  // namespace

BulletScene::BulletScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    // Bodies that did not move sleep (see PhysicsWorld); their boxes need no update each step.
    world_->setForceUpdateAllAabbs(false);
    // A moving body's box reaches half its size ahead of it, so a walking person's box is
    // refitted in the broadphase tree every few steps instead of every other one. Contacts and
    // trigger stays come from the narrow phase and do not change.
    broadphase_->setVelocityPrediction(0.5f);
}

BulletScene::~BulletScene() {
    // Bodies belong to their PhysicsBody records, which have left the world by now; the world
    // goes before what it points at.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

}  // namespace engine
