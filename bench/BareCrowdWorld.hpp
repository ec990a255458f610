#pragma once

#include <DetourNavMesh.h>

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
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
// the game's people do (wander, and run from the predator) and drives the bikes round their
// routes. What the game's frame costs beyond this is the cost of our own layers.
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
    // How a person wanders and runs, as its game counterpart was set up.
    struct Temper {
        float walkSpeed = 1.5f;
        float runSpeed = 5.0f;
        float wanderRadius = 12.0f;
        float pauseMin = 1.0f;
        float pauseMax = 4.0f;
        float fleeRange = 0.0f;  // never runs
        float fleeDistance = 12.0f;
    };
    struct Walker {
        int index = -1;
        float home[3]{};
        float target[3]{};
        bool moving = false;
        bool fleeing = false;
        bool heading = false;  // has a move target, and so avoids the others
        float speed = 0.0f;
        float thinkTimer = 0.0f;
        float pauseTimer = 0.0f;
        Temper temper;
        btRigidBody* capsule = nullptr;
        // A bike's waypoints, driven round without a pause; empty for people.
        std::vector<std::array<float, 3>> route;
        std::size_t nextPoint = 0;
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
    void wander(Walker& walker);
    void flee(Walker& walker);
    void driveOn(Walker& walker);
    // The mesh polygon nearest `point` within `extents`, or 0; `nearest` gets the point on it.
    dtPolyRef nearestPoly(const float* point, const float* extents, float* nearest) const;
    // Sends the walker to `point` on polygon `ref` at `speed`.
    bool moveTo(Walker& walker, dtPolyRef ref, const float* point, float speed);
    void stop(Walker& walker);
    // Tells the crowd the walker's speed, and whether it heads somewhere, when either changed.
    void steer(Walker& walker, float speed, bool heading);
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
    std::optional<glm::vec3> threat_;  // where the predator stands
    double accumulator_ = 0.0;
    unsigned int seed_ = 12345u;
};

}  // namespace bench
