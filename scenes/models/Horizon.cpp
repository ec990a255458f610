#include "scenes/models/Horizon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "scenes/models/MeshBuilder.hpp"
#include "scenes/models/ModelParts.hpp"
#include "scenes/models/Shaping.hpp"

namespace models {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the land and sea reach: past the camera's far plane from anywhere on the map.
constexpr float kReach = 700.0f;
// Just below the map's ground, so the two never fight where they meet.
constexpr float kOuterGround = -0.03f;
constexpr float kSeabed = -1.6f;

// A repeatable 0..1 for the i-th piece of a scenery of that seed.
float unit(std::uint32_t seed, int i) {
    return 0.5f + 0.5f * jitter(glm::vec3(static_cast<float>(i), 0.0f, 0.0f), seed);
}

// A flat rectangle from corner `a` to corner `b` (x, z) at height `y`, facing up.
void flat(MeshBuilder& b, glm::vec2 a, glm::vec2 c, float y) {
    const glm::vec2 mid = (a + c) * 0.5f;
    const glm::vec2 size = glm::abs(c - a);
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    b.add(*engine::Mesh::plane(),
          MeshBuilder::placement({mid.x, y, mid.y}, MeshBuilder::kUpright, {size.x, 1.0f, size.y}));
}

void addScenery(engine::Object& root, const char* name, const MeshBuilder& b, glm::vec4 color,
                const char* texture = "") {
    if (b.empty()) {
        return;
    }
    addPart(root, name, b.build(), color, texture).castShadows = false;
}

// What stands on a ring round the map, gathered by the sector of the ring it stands in, each
// sector its own part: a view takes in a few sectors, and the renderer leaves the others out
// whole instead of working through every one of their corners to find them off screen.
class RingSectors {
public:
    static constexpr int kCount = 8;

    RingSectors(const char* name, glm::vec2 centre) : name_(name), centre_(centre) {
        builders_.reserve(kCount);
        for (int i = 0; i < kCount; ++i) {
            builders_.emplace_back(name);
        }
    }

    MeshBuilder& at(glm::vec2 p) {
        const float turn = std::atan2(p.x - centre_.x, p.y - centre_.y) / (2.0f * kPi);
        const int sector = static_cast<int>(std::floor((turn - std::floor(turn)) * kCount));
        return builders_[static_cast<std::size_t>(std::min(sector, kCount - 1))];
    }

    // Gives every triangle its own vertices and face normal, sector by sector.
    void facet() {
        for (MeshBuilder& b : builders_) {
            b.facet();
        }
    }

    void addTo(engine::Object& root, glm::vec4 color, const char* texture = "") const {
        for (const MeshBuilder& b : builders_) {
            addScenery(root, name_, b, color, texture);
        }
    }

private:
    const char* name_;
    glm::vec2 centre_;
    std::vector<MeshBuilder> builders_;
};

// Land round the map's ground out to kReach, leaving the ground itself (and, when `openAfterZ`
// is below kReach, everything beyond that line) uncovered.
MeshBuilder landAround(const MapOutline& map, float openAfterZ) {
    const glm::vec2 lo = map.centre - map.size * 0.5f;
    const glm::vec2 hi = map.centre + map.size * 0.5f;
    const float top = std::min(openAfterZ, kReach);
    MeshBuilder b("OuterLand");
    flat(b, {-kReach, -kReach}, {kReach, lo.y}, kOuterGround);  // behind
    flat(b, {-kReach, lo.y}, {lo.x, top}, kOuterGround);        // left
    flat(b, {hi.x, lo.y}, {kReach, top}, kOuterGround);         // right
    flat(b, {lo.x, hi.y}, {hi.x, top}, kOuterGround);           // ahead, past the ground
    return b;
}

// Round mounds on a ring round the map: dunes or hills, the same every run.
RingSectors moundRing(const char* name, glm::vec2 centre, float radius, float spread, int count,
                      glm::vec2 width, glm::vec2 height, float fromAngle, float arc,
                      std::uint32_t seed) {
    RingSectors ring(name, centre);
    for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float a = fromAngle + arc * t;
        const float r = radius + spread * unit(seed, i);
        const float w = glm::mix(width.x, width.y, unit(seed + 1, i));
        const float h = glm::mix(height.x, height.y, unit(seed + 2, i));
        const glm::vec2 at = centre + r * glm::vec2(std::sin(a), std::cos(a));
        ring.at(at).sphere({at.x, 0.0f, at.y}, {w, h * 2.0f, w * 0.8f},
                           glm::angleAxis(a, glm::vec3(0, 1, 0)), 12);
    }
    return ring;
}

}  // namespace

void buildBeachHorizon(engine::Object& root, const MapOutline& map, float seaNear, float seaFar,
                       float seaLevel) {
    const glm::vec2 lo = map.centre - map.size * 0.5f;
    const glm::vec2 hi = map.centre + map.size * 0.5f;
    addScenery(root, "OuterSand", landAround(map, hi.y), glm::vec4(1.0f), "Sand");

    MeshBuilder bed("Seabed");
    flat(bed, {-kReach, hi.y}, {kReach, kReach}, kSeabed);
    addScenery(root, "Seabed", bed, glm::vec4(0.55f, 0.6f, 0.62f, 1.0f), "Sand");

    // The map's water already covers its own width from seaNear to seaFar; the sea goes on from
    // its sides and its far edge, meeting it edge to edge so no stretch is covered twice.
    MeshBuilder sea("OpenSea");
    flat(sea, {-kReach, seaNear}, {lo.x, seaFar}, seaLevel);
    flat(sea, {hi.x, seaNear}, {kReach, seaFar}, seaLevel);
    flat(sea, {-kReach, seaFar}, {kReach, kReach}, seaLevel);
    addScenery(root, "OpenSea", sea, glm::vec4(0.2f, 0.5f, 0.8f, 0.85f), "Water");

    moundRing("Dunes", map.centre, map.size.y * 0.5f + 70.0f, 40.0f, 9, {45.0f, 90.0f},
              {5.0f, 14.0f}, kPi * 0.55f, kPi * 0.9f, 91u)
        .addTo(root, glm::vec4(0.93f, 0.84f, 0.62f, 1.0f));
}

void buildVillageHorizon(engine::Object& root, const MapOutline& map) {
    addScenery(root, "OuterMeadow", landAround(map, kReach), glm::vec4(0.9f, 1.0f, 0.9f, 1.0f),
               "Grass");

    // A belt of canopy just past the edge walls: lumps of leaves on short trunks.
    const float belt = std::max(map.size.x, map.size.y) * 0.5f + 12.0f;
    RingSectors leaves("JungleCanopy", map.centre);
    RingSectors trunks("JungleTrunks", map.centre);
    constexpr int kTrees = 72;
    for (int i = 0; i < kTrees; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kTrees;
        const float r = belt + 14.0f * unit(101u, i);
        const glm::vec2 at = map.centre + r * glm::vec2(std::sin(a), std::cos(a));
        const float crown = 9.0f + 5.0f * unit(102u, i);
        const float height = 7.0f + 4.0f * unit(103u, i);
        trunks.at(at).cone({at.x, 0.0f, at.y}, {at.x, height, at.y}, 0.7f, 0.45f, 6);
        leaves.at(at).sphere({at.x, height + crown * 0.2f, at.y}, {crown, crown * 0.7f, crown},
                             MeshBuilder::kUpright, 8);
    }
    leaves.facet();
    leaves.addTo(root, glm::vec4(0.55f, 0.8f, 0.5f, 1.0f), "Leaves");
    trunks.addTo(root, glm::vec4(0.36f, 0.27f, 0.2f, 1.0f));

    moundRing("Hills", map.centre, belt + 110.0f, 60.0f, 14, {90.0f, 160.0f}, {18.0f, 40.0f}, 0.0f,
              2.0f * kPi, 111u)
        .addTo(root, glm::vec4(0.33f, 0.5f, 0.3f, 1.0f));
}

}  // namespace models
