#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/navigation/NavMeshBuildSettings.hpp"
#include "platform/engine/navigation/NavMeshObstacleShape.hpp"
#include "platform/engine/navigation/RecastTileCache.hpp"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Engine;
class NavMeshAgent;
class NavigationSystem;
class Random;

// The walkable mesh of the level (Recast) and the crowd that steers its agents (Detour). Built
// from walkable triangles in world space, with boxes carved out as obstacles, in tiles that
// worker threads share (a 200 m map takes a few tens of milliseconds). Provided as a service by
// install(), which also adds the NavigationSystem that moves the crowd every frame. Obstacles are
// carved when the mesh is built: a surface or obstacle enabled or disabled later rebuilds it.
class NavMesh {
public:
    static constexpr int kMaxAgents = 5000;
    // Detour walks every slot of its crowd several times a frame, used or not, so the crowd is
    // sized to the agents it holds: the next power of two from 64, doubled when it fills up, and
    // never above kMaxAgents. A level of 30 people then pays for 64 slots, not for 5,000.
    static int crowdCapacityFor(std::size_t agents);
    int crowdCapacity() const { return static_cast<int>(crowdSlots_.size()); }

    static NavMesh& install(Engine& engine);

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. `triangles` holds three vertex indices per walkable triangle. Agents
    // already registered are placed on the new mesh and their destinations requested again.
    bool build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               const NavMeshBuildSettings& settings = {});
    bool build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               const std::vector<NavMeshObstacleShape>& obstacles,
               const NavMeshBuildSettings& settings = {});
    // From every active NavMeshSurface (walkable) and NavMeshObstacle (carved) of the scene. The
    // navigation system does this by itself before its next update once surfaces have changed.
    bool buildFromScene(Engine& engine, const NavMeshBuildSettings& settings = {});
    bool ready() const { return query_ != nullptr; }
    void clear();
    // Builds keep the tiles of the last two meshes, so that a level loaded again, or an obstacle
    // switched, remakes only the tiles that changed; this lets them go, and the next build makes
    // every tile.
    void forgetBuiltTiles() { tileCache_.clear(); }

    std::optional<glm::vec3> closestPoint(glm::vec3 point, float maxDistance = 5.0f) const;
    std::optional<glm::vec3> randomPointAround(glm::vec3 centre, float radius,
                                               Random& random) const;
    // Corner points of the shortest path, start and end included; empty when there is none.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) const;

    // Surfaces or obstacles changed: the navigation system rebuilds before its next update.
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }

    // Called by the agents and the navigation system.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool requestDestination(NavMeshAgent& agent);
    void stopAgent(NavMeshAgent& agent);
    bool warpAgent(NavMeshAgent& agent, glm::vec3 position);
    bool agentPathPending(const NavMeshAgent& agent) const;
    void update(double dt);
    std::size_t agentCount() const { return agents_.size(); }

private:
    struct FreeNavMesh {
        void operator()(dtNavMesh* mesh) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* query) const;
    };
    struct FreeCrowd {
        void operator()(dtCrowd* crowd) const;
    };

    std::unique_ptr<dtCrowd, FreeCrowd> makeCrowd(int capacity) const;
    // Moves every agent into a crowd of twice the size; they keep their places and destinations.
    void growCrowd();
    void placeAgent(NavMeshAgent& agent);
    void unplaceAgent(NavMeshAgent& agent);
    void clearMoveTarget(NavMeshAgent& agent);
    static bool avoids(const NavMeshAgent& agent);
    void applyParameters(NavMeshAgent& agent);
    void updateAgentState(NavMeshAgent& agent, float dt);
    static void placeObject(NavMeshAgent& agent, glm::vec3 position, float dt);

    std::unique_ptr<dtNavMesh, FreeNavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> crowdSlots_;  // crowd index -> agent
    RecastTileCache tileCache_;
    glm::vec3 extents_{2.0f, 4.0f, 2.0f};
    bool dirty_ = false;
};

}  // namespace engine
