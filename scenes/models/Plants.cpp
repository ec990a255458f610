/*
 * Builds the palm, the jungle tree and the bush from generated meshes and hangs them on a root as
 * coloured parts. Meshes live in function-local statics: the first call builds them, later calls
 * only add objects that share them. Seeded plants choose among a few ready shapes instead of
 * building one per seed. The lumpy foliage gets its irregularity from jitter(), which depends on
 * position and seed alone, so the shapes are repeatable.
 */
#include "scenes/models/Plants.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "scenes/models/DistantBuilds.hpp"
#include "scenes/models/MeshBuilder.hpp"
#include "scenes/models/ModelParts.hpp"
#include "scenes/models/Shaping.hpp"

namespace models {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Textured parts carry light colours: bark and leaves have their own shades already.
constexpr glm::vec4 kBark{1.0f, 0.9f, 0.78f, 1.0f};
constexpr glm::vec4 kDarkBark{0.8f, 0.68f, 0.58f, 1.0f};
constexpr glm::vec4 kFrond{0.9f, 1.0f, 0.75f, 1.0f};
constexpr glm::vec4 kCanopy{0.8f, 1.0f, 0.75f, 1.0f};
constexpr glm::vec4 kCoconut{0.4f, 0.28f, 0.12f, 1.0f};
constexpr float kPalmHeight = 6.0f;
constexpr int kTrunkJoints = 6;
// A tree's detail shows from farther off than a person's (see withDistantBuilds).
constexpr float kTreeReach = 2.5f;

// The palm's trunk bends away over its height.
glm::vec3 trunkAt(float t) {
    // The sideways shift grows with the square of t, so the trunk leaves the ground upright: the
    // shift is 0.175 halfway up and 0.7 at the top. Fronds and coconuts take their crown from
    // trunkAt(1), so they follow a change made here.
    return {0.7f * t * t, kPalmHeight * t, 0.0f};
}

std::shared_ptr<const engine::Mesh> palmTrunk(float detail) {
    MeshBuilder b("PalmTrunk", detail);
    for (int i = 0; i < kTrunkJoints; ++i) {
        const float t0 = static_cast<float>(i) / kTrunkJoints;
        const float t1 = static_cast<float>(i + 1) / kTrunkJoints;
        // Both radii come from the same taper, but only the lower one is widened. The first joint
        // runs from about 0.31 to 0.26 and the next starts at about 0.29, which leaves a visible
        // step between them.
        const float r0 = glm::mix(0.28f, 0.16f, t0);
        const float r1 = glm::mix(0.28f, 0.16f, t1);
        // Each joint flares a little where the old fronds fell: the trunk's rings.
        b.cone(trunkAt(t0), trunkAt(t1), r0 * 1.12f, r1, 9);
    }
    return b.build();
}

// A frond blade: a long leaf outline, widest a third of the way out.
std::vector<glm::vec2> bladeOutline(float length) {
    return {{0.0f, 0.0f},           {0.22f, length * 0.25f}, {0.3f, length * 0.5f},
            {0.18f, length * 0.8f}, {0.0f, length},          {-0.18f, length * 0.8f},
            {-0.3f, length * 0.5f}, {-0.22f, length * 0.25f}};
}

// The direction needs no unit length, but it must not be zero or vertical: the cross product with
// the up axis would then be zero and could not be normalised.
void addBlade(MeshBuilder& b, glm::vec3 from, glm::vec3 direction, float length) {
    const glm::vec3 along = glm::normalize(direction);
    const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), along));
    b.extrude(bladeOutline(length), 0.04f, MeshBuilder::frame(from, across, along));
}

std::shared_ptr<const engine::Mesh> palmFronds() {
    MeshBuilder b("PalmFronds");
    const glm::vec3 crown = trunkAt(1.0f);
    constexpr int kFronds = 8;
    for (int i = 0; i < kFronds; ++i) {
        // Eight fronds stand 45 degrees apart. The constant turns the whole crown, and alternating
        // rises keep neighbours from lying at one height.
        const float angle = static_cast<float>(i) * 2.0f * kPi / kFronds + 0.3f;
        const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
        // Each frond rises from the crown, then droops: two blades end to end.
        const float rise = i % 2 == 0 ? 0.45f : 0.25f;
        const glm::vec3 first = out + glm::vec3(0.0f, rise, 0.0f);
        addBlade(b, crown, first, 1.6f);
        // The second blade starts 1.5 along the first, which is 1.6 long, so their tips overlap by
        // 0.1 and no gap opens at the bend.
        const glm::vec3 bend = crown + glm::normalize(first) * 1.5f;
        addBlade(b, bend, out + glm::vec3(0.0f, -0.7f, 0.0f), 1.7f);
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> coconuts(float detail) {
    MeshBuilder b("Coconuts", detail);
    const glm::vec3 crown = trunkAt(1.0f);
    for (int i = 0; i < 3; ++i) {
        const float angle = static_cast<float>(i) * kPi * 2.0f / 3.0f;
        b.sphere(crown + glm::vec3(std::sin(angle) * 0.2f, -0.25f, std::cos(angle) * 0.2f),
                 glm::vec3(0.22f), MeshBuilder::kUpright, 8);
    }
    return b.build();
}

// A faceted lump of leaves: a sphere with its corners pushed in and out.
void addLump(MeshBuilder& b, glm::vec3 centre, glm::vec3 size, std::uint32_t seed) {
    // Works on a copy, because the loop moves the vertices. Each is scaled from the centre by 0.78
    // to 1.22, and vertices at the same position get the same factor, so the surface doesn't split
    // at its seams.
    engine::Mesh lump = *engine::Mesh::sphere(b.segmentsAt(7));
    for (glm::vec3& p : lump.positions) {
        p *= 1.0f + 0.22f * jitter(p, seed);
    }
    b.add(lump, MeshBuilder::placement(centre, MeshBuilder::kUpright, size));
}

std::shared_ptr<const engine::Mesh> canopy(std::uint32_t seed, float detail) {
    MeshBuilder b("JungleCanopy", detail);
    addLump(b, {0.0f, 5.6f, 0.0f}, {4.2f, 2.6f, 4.0f}, seed);
    for (int i = 0; i < 3; ++i) {
        // The angle's jitter takes the same position on each pass, so it turns the ring of three
        // lumps as a whole and they stay 120 degrees apart. The height's jitter depends on i, so
        // each lump gets its own height between 4.4 and 5.4.
        const float angle =
            static_cast<float>(i) * kPi * 2.0f / 3.0f + 0.4f * jitter({1.0f, 0, 0}, seed);
        const float height = 4.9f + 0.5f * jitter({0.0f, static_cast<float>(i), 0.0f}, seed);
        addLump(b, {std::sin(angle) * 1.6f, height, std::cos(angle) * 1.6f}, {2.6f, 1.8f, 2.6f},
                seed + static_cast<std::uint32_t>(i) + 1U);
    }
    addLump(b, {0.3f, 6.8f, -0.2f}, {2.6f, 1.6f, 2.4f}, seed + 9U);
    b.facet();
    return b.build();
}

std::shared_ptr<const engine::Mesh> jungleTrunk(float detail) {
    MeshBuilder b("JungleTrunk", detail);
    // The top at 5.0 ends inside the middle canopy lump, whose underside is at about 4.3 before
    // jitter, so the joint is hidden. The roots below start 0.05 under the ground for the same
    // reason.
    b.cone({0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 0.38f, 0.2f, 9);
    // Buttress roots and two boughs into the canopy.
    for (int i = 0; i < 3; ++i) {
        const float angle = static_cast<float>(i) * kPi * 2.0f / 3.0f + 0.5f;
        const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
        b.cone(out * 0.7f + glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f) + out * 0.1f,
               0.14f, 0.08f, 6);
    }
    b.cone({0.0f, 3.0f, 0.0f}, {1.3f, 4.9f, 0.3f}, 0.14f, 0.07f, 6);
    b.cone({0.0f, 3.4f, 0.0f}, {-1.1f, 5.0f, -0.6f}, 0.12f, 0.06f, 6);
    return b.build();
}

std::shared_ptr<const engine::Mesh> bushLeaves(std::uint32_t seed, float detail) {
    MeshBuilder b("Bush", detail);
    addLump(b, {0.0f, 0.6f, 0.0f}, {1.6f, 1.2f, 1.5f}, seed);
    addLump(b, {0.55f, 0.45f, 0.3f}, {1.0f, 0.85f, 1.0f}, seed + 1U);
    addLump(b, {-0.5f, 0.45f, -0.25f}, {1.1f, 0.8f, 1.0f}, seed + 2U);
    b.facet();
    return b.build();
}

// A few shapes of each, shared by every tree or bush of the same seed's shape.
constexpr std::uint32_t kShapes = 4;

// Each pairing of builder and reach has its own static array, and the first call fills all four
// entries. The returned reference therefore stays valid for later callers. Seeds 2 and 6 both give
// entry 2.
template <auto Make, float Reach>
const std::shared_ptr<const engine::Mesh>& shapeOf(std::uint32_t seed) {
    static const std::array<std::shared_ptr<const engine::Mesh>, kShapes> shapes = [] {
        std::array<std::shared_ptr<const engine::Mesh>, kShapes> all;
        for (std::uint32_t i = 0; i < kShapes; ++i) {
            // Gives 5, 36, 67 and 98. The builders add at most 9 to these for their separate
            // lumps, so no lump seed is used by two shapes.
            const std::uint32_t shape = i * 31U + 5U;
            all[i] =
                withDistantBuilds([shape](float detail) { return Make(shape, detail); }, Reach);
        }
        return all;
    }();
    return shapes[seed % kShapes];
}

}  // namespace

void buildPalmTree(engine::Object& root) {
    static const auto trunk = withDistantBuilds(palmTrunk, kTreeReach);
    // The fronds have a single build, since palmFronds takes no detail, unlike the trunk and the
    // nuts.
    static const auto fronds = palmFronds();
    static const auto nuts = withDistantBuilds(coconuts, kTreeReach);
    addPart(root, "Trunk", trunk, kBark, "Wood");
    addPart(root, "Fronds", fronds, kFrond, "Leaves");
    addPart(root, "Coconuts", nuts, kCoconut);
}

void buildJungleTree(engine::Object& root, std::uint32_t seed) {
    // One trunk serves every jungle tree; only the canopy depends on the seed.
    static const auto trunk = withDistantBuilds(jungleTrunk, kTreeReach);
    addPart(root, "Trunk", trunk, kDarkBark, "Wood");
    addPart(root, "Canopy", shapeOf<canopy, kTreeReach>(seed), kCanopy, "Leaves");
}

void buildBush(engine::Object& root, std::uint32_t seed) {
    addPart(root, "Leaves", shapeOf<bushLeaves, 1.0f>(seed), kCanopy, "Leaves");
}

}  // namespace models
