#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Engine.hpp"

class btCollisionShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btRigidBody;
class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {
class Collider;
}

namespace bench {

// A level's crowd stepped by Detour and Bullet alone: the same walkable ground and obstacles,
// one crowd agent and one kinematic capsule per agent of the game, every other collider as a
// static object of the same shape and pose, and the least logic that keeps the agents wandering as
// the game's people do. What the game's frame costs beyond this is the cost of our own layers.
class BareCrowdWorld {
public:
    explicit BareCrowdWorld(engine::Engine& game);
    BareCrowdWorld(const BareCrowdWorld&) = delete;
    BareCrowdWorld& operator=(const BareCrowdWorld&) = delete;
    ~BareCrowdWorld();

    // One headless frame of 1/60 s with the engine's fixed steps of 0.02 s.
    void step();
    int agentCount() const { return static_cast<int>(walkers_.size()); }

private:
    struct Walker {
        int index = -1;
        float home[3]{};
        float target[3]{};
        bool moving = false;
        float thinkTimer = 0.0f;
        float pauseTimer = 0.0f;
        btRigidBody* capsule = nullptr;
    };
    struct NavMeshDeleter {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* p) const;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* p) const;
    };

    void buildNavigation(engine::Engine& game);
    void buildPhysics(engine::Engine& game);
    void addStatic(const engine::Collider& collider);
    void think(Walker& walker);
    void fixedStep();

    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> bodies_;
    std::vector<Walker> walkers_;
    double accumulator_ = 0.0;
    unsigned int seed_ = 12345u;
};

}  // namespace bench
