/*
 * Turns walkable triangles and obstacle boxes into Detour tile data. The run checks its input,
 * derives one grid configuration, splits the area into square tiles and looks each up in the cache
 * by a key made of its inputs. Tiles not found are built by several threads, which share read-only
 * input and an atomic counter and write to separate slots. The cache is used by the calling thread
 * alone, before the workers start and after they have joined. A tile that fails or has nothing
 * walkable is left out of the result.
 */
#include "platform/engine/navigation/RecastBuild.hpp"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <type_traits>

namespace engine {
namespace {
constexpr unsigned short kWalkableFlag = 1;
constexpr int kVertsPerPoly = 6;
constexpr int kTileCells = 64;
constexpr int kRefBits = 22;  // tile and polygon bits of a 32-bit Detour reference

// The free function is part of the type, so the deleter holds no state. Each early return in
// buildTile then releases whatever the finished steps had allocated.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield,
                                RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using Detail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Walkable triangles are given without a promised winding; Recast wants them facing up.
std::vector<int> upwardTriangles(const std::vector<glm::vec3>& v, const std::vector<int>& tris) {
    std::vector<int> out(tris);
    for (std::size_t i = 0; i + 2 < out.size(); i += 3) {
        const glm::vec3 a = v[static_cast<std::size_t>(out[i])];
        const glm::vec3 b = v[static_cast<std::size_t>(out[i + 1])];
        const glm::vec3 c = v[static_cast<std::size_t>(out[i + 2])];
        // A negative y means the triangle faces down, and swapping two corners reverses it. With a
        // = (0,0,0), b = (1,0,0) and c = (0,0,1) the cross product is (0,-1,0), so b and c change
        // places.
        if (glm::cross(b - a, c - a).y < 0.0f) {
            std::swap(out[i + 1], out[i + 2]);
        }
    }
    return out;
}

// Indices are checked here because upwardTriangles and tileKey use them without a check of their
// own. Coordinates that are not finite would spoil the bounds, and with them the grid size.
bool validInput(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles) {
    if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) {
        return false;
    }
    const auto count = static_cast<int>(vertices.size());
    return std::all_of(triangles.begin(), triangles.end(),
                       [count](int i) { return i >= 0 && i < count; }) &&
           std::all_of(vertices.begin(), vertices.end(), [](const glm::vec3& p) {
               return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
           });
}

// The smallest number of bits that can number `count` things: 1 needs 0 bits, 5 needs 3 and 8 also
// needs 3.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) {
        ++bits;
    }
    return bits;
}

// An obstacle grown by half a cell on every side, so that a fence thinner than a cell still
// covers the cell centres it crosses.
NavMeshObstacleShape grown(const NavMeshObstacleShape& o, float margin) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : o.corners) {
        centre += c * 0.25f;
    }
    NavMeshObstacleShape out = o;
    for (glm::vec3& c : out.corners) {
        glm::vec3 away = c - centre;
        away.y = 0.0f;
        const float length = glm::length(away);
        // A corner that lies on the centre has no direction to move in, and normalising it would
        // divide by zero.
        if (length > 0.0f) {
            c += away / length * (margin * std::sqrt(2.0f));
        }
    }
    return out;
}

// The config of one tile: the whole grid's, with the bounds of the tile and its border.
rcConfig tileConfig(const rcConfig& base, int x, int y) {
    // Neighbouring tiles overlap by two borders. With 0.3 cells, 64 cells per tile and a border of
    // 5, a tile is 19.2 wide and its border 1.5, so tile 1 spans 17.7 to 39.9 from the grid's
    // origin. The height range stays that of the whole grid.
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(x) * tileWorld - border;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(y) * tileWorld - border;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(x + 1) * tileWorld + border;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(y + 1) * tileWorld + border;
    return cfg;
}

// Values are compared by their raw bytes, so padding inside a type could make equal inputs look
// different and cost a needless rebuild. The build settings hold only floats and have none.
template <class T>
void appendBytes(std::string& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Whether points spread over [lo, hi] in X and Z can reach into the tile's bounds.
bool reaches(const rcConfig& tile, glm::vec2 lo, glm::vec2 hi) {
    return lo.x <= tile.bmax[0] && hi.x >= tile.bmin[0] && lo.y <= tile.bmax[2] &&
           hi.y >= tile.bmin[2];
}

// Tests the bounding box of the points, so a slanted triangle may count although it misses the
// tile. That errs towards a needless rebuild rather than a missed change. There must be at least
// one point.
template <class Points>
bool pointsReach(const rcConfig& tile, const Points& points) {
    glm::vec2 lo(points[0].x, points[0].z);
    glm::vec2 hi = lo;
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    return reaches(tile, lo, hi);
}

// A cached tile in memory of its own, which the navigation mesh takes over; none when the
// allocation fails, and the tile is built afresh.
std::optional<RecastBuild::Tile> copyTile(int x, int y, const std::vector<unsigned char>& bytes) {
    // The block comes from dtAlloc because its later owner releases it with dtFree. Detour also
    // writes links into the data of a tile it holds, so the cached bytes must stay separate.
    auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (copy == nullptr) {
        return std::nullopt;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    return RecastBuild::Tile{x, y, copy, static_cast<int>(bytes.size())};
}
}  // namespace

// Gives nothing when the input is invalid, the map needs too many tiles or no tile has anything
// walkable. On success the caller owns the bytes of every tile returned.
std::optional<RecastBuild::Result> RecastBuild::run(
    const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
    const std::vector<NavMeshObstacleShape>& obstacles, RecastTileCache* cache) const {
    // Written as a negated comparison so that a NaN cell size is refused along with zero and
    // negative ones.
    if (!validInput(vertices, triangles) || !(settings_.cellSize > 0.0f) ||
        !(settings_.cellHeight > 0.0f)) {
        return std::nullopt;
    }
    const std::vector<int> tris = upwardTriangles(vertices, triangles);
    std::vector<NavMeshObstacleShape> carved;
    carved.reserve(obstacles.size());
    for (const NavMeshObstacleShape& o : obstacles) {
        carved.push_back(grown(o, settings_.cellSize * 0.5f));
    }

    rcConfig cfg{};
    cfg.cs = settings_.cellSize;
    cfg.ch = settings_.cellHeight;
    cfg.walkableSlopeAngle = settings_.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never allows more than the
    // agent can do. The defaults give 10 cells of height, 2 of climb and, from 0.5 / 0.3, a radius
    // of 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings_.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings_.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings_.edgeMaxError;
    // The settings give a side length while Recast wants an area: 8 cells per side become 64
    // cells, and 20 become 400.
    cfg.minRegionArea = static_cast<int>(settings_.regionMinSize * settings_.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings_.regionMergeSize * settings_.regionMergeSize);
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist =
        settings_.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings_.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings_.detailSampleMaxError;
    cfg.tileSize = kTileCells;
    // The border lets erosion and regions see the ground beyond the tile's edge. Without it the
    // edge would be eroded like a wall and neighbouring tiles would not meet. A radius of 2 gives
    // a border of 5 and a grid 64 + 2 * 5 = 74 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    rcCalcBounds(&vertices.front().x, static_cast<int>(vertices.size()), cfg.bmin, cfg.bmax);
    cfg.bmax[1] += settings_.agentHeight;  // room above flat ground for the agents

    int gridWidth = 0;
    int gridHeight = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
    // Rounds up so that a partly filled last tile is kept: 64 cells make one tile, 65 make two. A
    // grid without width still gets one.
    const int tilesX = std::max(1, (gridWidth + kTileCells - 1) / kTileCells);
    const int tilesY = std::max(1, (gridHeight + kTileCells - 1) / kTileCells);
    const int tileBits = bitsFor(tilesX * tilesY);
    // Tiles may take at most 12 of the 22 bits, which is 4096 tiles; the 10 bits left number 1024
    // polygons in each.
    if (tileBits > kRefBits - 10) {
        return std::nullopt;  // a map this large needs bigger cells
    }

    const int triCount = static_cast<int>(tris.size() / 3);
    // Triangles start as unwalkable, and the marking below changes only those that are flat
    // enough. It judges the slope by the upward part of the normal, so the winding has to be put
    // right first.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), 0);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &vertices.front().x,
                            static_cast<int>(vertices.size()), tris.data(), triCount, areas.data());
    // Only pointers are held here, so the vertices, `tris`, `areas` and `carved` must stay alive
    // and unchanged until the workers have joined.
    const Input input{&vertices.front().x,
                      static_cast<int>(vertices.size()),
                      tris.data(),
                      areas.data(),
                      triCount,
                      &carved};

    const int tileCount = tilesX * tilesY;
    std::vector<std::optional<Tile>> built(static_cast<std::size_t>(tileCount));
    std::vector<std::string> keys(static_cast<std::size_t>(tileCount));
    std::vector<int> missing;
    int reused = 0;
    for (int i = 0; i < tileCount; ++i) {
        // Tiles are numbered row by row: with 3 tiles across, number 7 is x = 1, y = 2.
        const int x = i % tilesX;
        const int y = i / tilesX;
        if (cache != nullptr) {
            keys[static_cast<std::size_t>(i)] = tileKey(tileConfig(cfg, x, y), input, x, y);
            const auto* bytes = cache->find(keys[static_cast<std::size_t>(i)]);
            // A tile missing from the cache and a failed copy both end up in the list to build.
            if (auto copy = bytes != nullptr ? copyTile(x, y, *bytes) : std::nullopt) {
                built[static_cast<std::size_t>(i)] = *copy;
                ++reused;
                continue;
            }
        }
        missing.push_back(i);
    }
    const auto missingCount = static_cast<int>(missing.size());
    std::atomic<int> next{0};
    auto work = [&] {
        // Each increment hands out an index once, so no two threads build the same tile or write
        // to the same slot. Threads that finish early take further tiles, which evens out the
        // load. `built` has its full size already and must not grow here.
        for (int k = next++; k < missingCount; k = next++) {
            const int i = missing[static_cast<std::size_t>(k)];
            built[static_cast<std::size_t>(i)] =
                buildTile(tileConfig(cfg, i % tilesX, i / tilesX), input, i % tilesX, i / tilesX);
        }
    };
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // One less than the useful number of threads, because the calling thread works too: 3 missing
    // tiles on 8 cores start 2 threads. With nothing missing this is -1 and the loop below starts
    // none. The hardware count may be reported as 0, hence the minimum of 1 above.
    const int workers = std::min(missingCount, static_cast<int>(std::min(hardware, 8u))) - 1;
    {
        // The threads join at the end of this scope, so the code after it sees finished tiles.
        std::vector<std::jthread> threads;
        for (int i = 0; i < workers; ++i) {
            threads.emplace_back(work);
        }
        work();
    }
    if (cache != nullptr) {
        // The cache takes a copy, and the tile itself still goes into the result. A tile that came
        // out empty is not stored, so the next build tries it again.
        for (int i : missing) {
            if (const auto& tile = built[static_cast<std::size_t>(i)]) {
                cache->store(keys[static_cast<std::size_t>(i)], tile->bytes, tile->size);
            }
        }
        // Comes after the lookups and stores, since it moves the cache on to the next build
        // number.
        cache->endBuild();
    }

    Result result;
    result.reusedTiles = reused;
    rcVcopy(result.params.orig, cfg.bmin);
    result.params.tileWidth = static_cast<float>(kTileCells) * cfg.cs;
    result.params.tileHeight = result.params.tileWidth;
    // With 12 tiles, 4 bits give room for 16 tiles, and the other 18 allow 262144 polygons per
    // tile.
    result.params.maxTiles = 1 << tileBits;
    result.params.maxPolys = 1 << (kRefBits - tileBits);
    // Tiles are collected in grid order, whichever thread finished first.
    for (auto& tile : built) {
        if (tile) {
            result.tiles.push_back(*tile);
        }
    }
    if (result.tiles.empty()) {
        return std::nullopt;
    }
    return result;
}

std::string RecastBuild::tileKey(const rcConfig& cfg, const Input& in, int x, int y) const {
    static_assert(std::is_trivially_copyable_v<NavMeshBuildSettings>);
    std::string key;
    appendBytes(key, settings_);
    appendBytes(key, x);
    appendBytes(key, y);
    // The bounds include the height range of the whole map, so a new lowest or highest vertex
    // changes the key of every tile.
    appendBytes(key, cfg.bmin);
    appendBytes(key, cfg.bmax);
    // Relies on the vertices being packed vec3 values, as `run` passes them.
    const auto* points = reinterpret_cast<const glm::vec3*>(in.verts);
    for (int t = 0; t < in.triCount; ++t) {
        // Corners go in by position rather than index, so renumbering the vertices keeps the key.
        // A different triangle order changes it.
        const std::array<glm::vec3, 3> corner{points[in.tris[t * 3]], points[in.tris[t * 3 + 1]],
                                              points[in.tris[t * 3 + 2]]};
        if (pointsReach(cfg, corner)) {
            appendBytes(key, corner);
            appendBytes(key, in.areas[t]);
        }
    }
    const char obstaclesFollow = '|';
    appendBytes(key, obstaclesFollow);
    for (const NavMeshObstacleShape& o : *in.obstacles) {
        if (pointsReach(cfg, o.corners)) {
            appendBytes(key, o.corners);
            appendBytes(key, o.minY);
            appendBytes(key, o.maxY);
        }
    }
    return key;
}

// Runs the Recast steps for one tile, each working on the result of the one before, and gives
// nothing as soon as one fails. It changes no member, so several threads can run it at once.
std::optional<RecastBuild::Tile> RecastBuild::buildTile(const rcConfig& cfg, const Input& in, int x,
                                                        int y) const {
    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rcRasterizeTriangles(&ctx, in.verts, in.vertCount, in.tris, in.areas, in.triCount, *solid,
                              cfg.walkableClimb)) {
        return std::nullopt;
    }
    // This filter can make spans walkable, so it runs before the two that take walkable spans
    // away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return std::nullopt;
    }
    // The compact field now holds what the later steps need; freeing the solid one early lowers
    // the memory each worker uses at its peak.
    solid.reset();
    // Obstacles are carved before the erosion so that agents keep their radius from them too.
    for (const NavMeshObstacleShape& o : *in.obstacles) {
        rcMarkConvexPolyArea(&ctx, &o.corners.front().x, 4, o.minY, o.maxY, RC_NULL_AREA, *compact);
    }
    // Regions grow from the distance field, which has to measure the area left after erosion.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return std::nullopt;
    }
    Contours contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return std::nullopt;
    }
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        polys->npolys == 0) {
        return std::nullopt;  // nothing walkable in this tile
    }
    Detail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return std::nullopt;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Detour's query filter skips polygons without a matching flag, so a polygon left at 0
        // would not be used for paths.
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these in world units, so they come from the settings and not from the cell
    // counts in `cfg`.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = x;
    params.tileY = y;
    params.tileLayer = 0;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    Tile tile;
    tile.x = x;
    tile.y = y;
    // Packs everything into one new block, so the polygon and detail meshes can be freed on
    // return.
    if (!dtCreateNavMeshData(&params, &tile.bytes, &tile.size)) {
        return std::nullopt;
    }
    return tile;
}

}  // namespace engine
