#include <DetourAlloc.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/navigation/RecastBuild.hpp"
#include "platform/engine/navigation/RecastTileCache.hpp"

namespace {

using engine::NavMeshObstacleShape;
using engine::RecastBuild;
using engine::RecastTileCache;

// A 60 x 60 m quad: a grid of tiles, so that an obstacle touches only a few of them.
struct Ground {
    std::vector<glm::vec3> vertices{{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}};
    std::vector<int> triangles{0, 1, 2, 0, 2, 3};
};

// A build's tiles as plain bytes by place, the result's own memory freed.
struct Tiles {
    std::vector<std::vector<unsigned char>> bytes;
    int reused = 0;
};

Tiles run(const std::vector<NavMeshObstacleShape>& obstacles, RecastTileCache* cache,
          const Ground& ground = {}, const engine::NavMeshBuildSettings& settings = {}) {
    std::optional<RecastBuild::Result> result =
        RecastBuild(settings).run(ground.vertices, ground.triangles, obstacles, cache);
    Tiles tiles;
    if (!result) {
        return tiles;
    }
    tiles.reused = result->reusedTiles;
    for (const RecastBuild::Tile& tile : result->tiles) {
        tiles.bytes.emplace_back(tile.bytes, tile.bytes + tile.size);
        dtFree(tile.bytes);
    }
    return tiles;
}

const std::vector<NavMeshObstacleShape> kHut{NavMeshObstacleShape::box({-20, 1, -20}, {3, 2, 3})};
const std::vector<NavMeshObstacleShape> kHutMoved{
    NavMeshObstacleShape::box({20, 1, 20}, {3, 2, 3})};

TEST(RecastTileCache, TheSameGroundAgainTakesEveryTileFromTheCacheAsBuilt) {
    RecastTileCache cache;
    const Tiles first = run(kHut, &cache);
    ASSERT_GT(first.bytes.size(), 4u);
    EXPECT_EQ(first.reused, 0);
    const Tiles again = run(kHut, &cache);
    EXPECT_EQ(again.reused, static_cast<int>(first.bytes.size()));
    EXPECT_EQ(again.bytes, run(kHut, nullptr).bytes);
}

// A moved obstacle remakes the tiles of its old and new place only, and the mesh is the one a
// build without a cache makes.
TEST(RecastTileCache, AMovedObstacleRemakesOnlyTheTilesItTouches) {
    RecastTileCache cache;
    const Tiles before = run(kHut, &cache);
    const Tiles after = run(kHutMoved, &cache);
    const auto tiles = static_cast<int>(before.bytes.size());
    EXPECT_GT(after.reused, 0);
    EXPECT_LE(after.reused, tiles - 2);
    EXPECT_EQ(after.bytes, run(kHutMoved, nullptr).bytes);
    EXPECT_NE(after.bytes, before.bytes);
}

// Changed settings remake every tile; changed ground inside the same bounds remakes the tiles
// it reaches. Either way the mesh is the one a build without a cache makes.
TEST(RecastTileCache, OtherSettingsOrGroundGiveTheMeshBuiltAfresh) {
    engine::NavMeshBuildSettings rougher;
    rougher.edgeMaxError = 2.5f;
    // The far corner pulled in to the middle: as many triangles, the same bounds (the corner's
    // old vertex stays in the list), a quarter of the ground gone.
    Ground dented;
    dented.vertices.emplace_back(0, 0, 0);
    dented.triangles = {0, 1, 4, 0, 4, 3};
    struct Case {
        const char* name;
        Ground ground;
        engine::NavMeshBuildSettings settings;
        bool everyTile;
    };
    const Case cases[] = {{"rougher edges", {}, rougher, true},
                          {"a dented ground", dented, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecastTileCache cache;
        const int tiles = static_cast<int>(run(kHut, &cache).bytes.size());
        const Tiles changed = run(kHut, &cache, c.ground, c.settings);
        EXPECT_EQ(changed.bytes, run(kHut, nullptr, c.ground, c.settings).bytes);
        if (c.everyTile) {
            EXPECT_EQ(changed.reused, 0);
        } else {
            EXPECT_LT(changed.reused, tiles / 2);
        }
    }
}

// Tiles that neither of the last two builds used are let go, so the cache holds about two
// meshes however many different ones were built.
TEST(RecastTileCache, KeepsTheTilesOfTheLastTwoBuilds) {
    RecastTileCache cache;
    const std::size_t one = run(kHut, &cache).bytes.size();
    run(kHutMoved, &cache);
    const std::vector<NavMeshObstacleShape> third{
        NavMeshObstacleShape::box({20, 1, -20}, {3, 2, 3})};
    run(third, &cache);
    run({}, &cache);
    EXPECT_LE(cache.size(), 2 * one);
    EXPECT_EQ(run({}, &cache).reused, static_cast<int>(one));
    EXPECT_LT(run(kHut, &cache).reused, static_cast<int>(one));
}

}  // namespace
