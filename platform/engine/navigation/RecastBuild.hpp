#pragma once

#include <DetourNavMesh.h>

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/navigation/NavMeshBuildSettings.hpp"
#include "platform/engine/navigation/NavMeshObstacleShape.hpp"
#include "platform/engine/navigation/RecastTileCache.hpp"

struct rcConfig;

namespace engine {

// Recast over walkable triangles, tile by tile on worker threads: voxelise, carve the obstacles,
// erode by the agent radius, partition into regions and polygons, and pack each tile as Detour
// data. Tiles keep a level-sized map well inside a frame's budget and let the cores share it.
class RecastBuild {
public:
    // Tile data allocated with dtAlloc; a dtNavMesh takes ownership when the tile is added,
    // otherwise the owner frees it with dtFree.
    struct Tile {
        int x = 0;
        int y = 0;
        unsigned char* bytes = nullptr;
        int size = 0;
    };
    struct Result {
        dtNavMeshParams params{};
        std::vector<Tile> tiles;
        int reusedTiles = 0;  // taken from the cache instead of built
    };

    explicit RecastBuild(const NavMeshBuildSettings& settings) : settings_(settings) {}

    // With a cache, tiles whose inputs are unchanged since one of its last two builds are copied
    // from it, and the tiles built are kept in it.
    std::optional<Result> run(const std::vector<glm::vec3>& vertices,
                              const std::vector<int>& triangles,
                              const std::vector<NavMeshObstacleShape>& obstacles,
                              RecastTileCache* cache = nullptr) const;

private:
    struct Input {
        const float* verts;
        int vertCount;
        const int* tris;
        const unsigned char* areas;
        int triCount;
        const std::vector<NavMeshObstacleShape>* obstacles;
    };

    std::optional<Tile> buildTile(const rcConfig& tileConfig, const Input& input, int x,
                                  int y) const;
    // Everything the tile at (x, y) is made from, as bytes.
    std::string tileKey(const rcConfig& tileConfig, const Input& input, int x, int y) const;

    NavMeshBuildSettings settings_;
};

}  // namespace engine
