/*
 * Builds the beach ball, the crate and the rock as parts with fixed colours. Each mesh is made on
 * the first call and kept in a static, so further props share it. The ball is one sphere divided
 * by colour into three meshes, because a part has a single material colour. The crate sets a
 * slightly smaller box inside a frame of beams, and the rock picks one of three jittered spheres.
 */
#include "scenes/models/Props.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "scenes/models/MeshBuilder.hpp"
#include "scenes/models/ModelParts.hpp"
#include "scenes/models/Shaping.hpp"

namespace models {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBallSize = 0.8f;
constexpr int kBallSegments = 12;
// A multiple of the three colours, so the sequence closes without two equal neighbours: panel 5
// has colour 2 and panel 0 has colour 0. The 12 segments give two to a panel.
constexpr int kPanels = 6;
constexpr std::array<glm::vec4, 3> kPanelColors{glm::vec4(0.92f, 0.2f, 0.18f, 1.0f),
                                                glm::vec4(1.0f, 0.85f, 0.2f, 1.0f),
                                                glm::vec4(0.2f, 0.45f, 0.9f, 1.0f)};
// Textured parts carry light colours: wood and stone have their own shades already.
constexpr glm::vec4 kCrateBoards{1.35f, 1.2f, 0.95f, 1.0f};
constexpr glm::vec4 kCrateEdges{0.7f, 0.56f, 0.42f, 1.0f};
constexpr glm::vec4 kStone{1.0f, 0.98f, 0.95f, 1.0f};

// The triangles of a sphere whose middles lie in panels `colour`, `colour` + 3, ...: the ball's
// segments around its axis.
std::shared_ptr<const engine::Mesh> ballPanels(std::size_t colour) {
    const engine::Mesh& sphere = *engine::Mesh::sphere(kBallSegments);
    engine::Mesh panels = sphere;
    panels.indices.clear();
    for (std::size_t t = 0; t + 2 < sphere.indices.size(); t += 3) {
        // Sorting by the middle puts a triangle whole into one panel, even when its corners lie on
        // a border. The three colours together then cover the sphere with no triangle missing or
        // doubled.
        const glm::vec3 middle =
            (sphere.positions[sphere.indices[t]] + sphere.positions[sphere.indices[t + 1]] +
             sphere.positions[sphere.indices[t + 2]]) /
            3.0f;
        float angle = std::atan2(middle.x, middle.z);
        // atan2 gives -pi to pi, and a negative value must not reach the unsigned cast below.
        if (angle < 0.0f) {
            angle += 2.0f * kPi;
        }
        // An angle of 100 degrees gives 1.67, so panel 1 and colour 1; panel 4 has that colour
        // too. The remainder brings an angle rounded up to a full turn back to panel 0.
        const auto panel = static_cast<std::size_t>(angle / (2.0f * kPi) * kPanels) % kPanels;
        if (panel % kPanelColors.size() == colour) {
            panels.indices.insert(panels.indices.end(),
                                  sphere.indices.begin() + static_cast<std::ptrdiff_t>(t),
                                  sphere.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        }
    }
    MeshBuilder b("BallPanels" + std::to_string(colour));
    b.add(panels, MeshBuilder::placement({0.0f, kBallSize * 0.5f, 0.0f}, MeshBuilder::kUpright,
                                         glm::vec3(kBallSize)));
    return b.build();
}

std::shared_ptr<const engine::Mesh> crateBoards() {
    MeshBuilder b("CrateBoards");
    // The faces lie at 0.02 and 0.98, so the edge beams, which reach 0 and 1, stand out by 0.02
    // instead of sharing a plane with the boards.
    b.box({0.0f, 0.5f, 0.0f}, glm::vec3(0.96f));
    return b.build();
}

std::shared_ptr<const engine::Mesh> crateEdges() {
    MeshBuilder b("CrateEdges");
    constexpr float kEdge = 0.1f;
    constexpr float kOut = 0.5f - kEdge * 0.5f;
    // Each of the four sign pairs places one beam along each axis, which makes the twelve edges.
    // Beam centres sit at 0.45 from the middle, so their outer faces end exactly at 0.5.
    for (float a : {-kOut, kOut}) {
        for (float c : {-kOut, kOut}) {
            b.box({0.0f, 0.5f + a, c}, {1.0f, kEdge, kEdge});
            b.box({a, 0.5f, c}, {kEdge, 1.0f, kEdge});
            b.box({a, 0.5f + c, 0.0f}, {kEdge, kEdge, 1.0f});
        }
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> boulder(std::uint32_t seed) {
    engine::Mesh stone = *engine::Mesh::sphere(9);
    for (glm::vec3& p : stone.positions) {
        p *= 1.0f + 0.18f * jitter(p, seed);
    }
    MeshBuilder b("Rock");
    // With its centre at 0.45 and half its height 0.65, the underside is at -0.2 before jitter.
    // Jitter changes the radius by at most 18 percent, so the bottom stays below ground.
    b.add(stone,
          MeshBuilder::placement({0.0f, 0.45f, 0.0f}, MeshBuilder::kUpright, {2.2f, 1.3f, 2.0f}));
    b.facet();
    return b.build();
}

}  // namespace

void buildBall(engine::Object& root) {
    // Entry i must hold the panels of colour i, because the loop pairs meshes and colours by
    // index.
    static const std::array<std::shared_ptr<const engine::Mesh>, kPanelColors.size()> panels{
        ballPanels(0), ballPanels(1), ballPanels(2)};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        addPart(root, "Panels", panels[i], kPanelColors[i]);
    }
}

void buildCrate(engine::Object& root) {
    static const auto boards = crateBoards();
    static const auto edges = crateEdges();
    addPart(root, "Boards", boards, kCrateBoards, "Wood");
    addPart(root, "Edges", edges, kCrateEdges, "Wood");
}

void buildRock(engine::Object& root, std::uint32_t seed) {
    static const std::array<std::shared_ptr<const engine::Mesh>, 3> shapes{boulder(3), boulder(11),
                                                                           boulder(29)};
    addPart(root, "Stone", shapes[seed % shapes.size()], kStone, "Rock");
}

}  // namespace models
