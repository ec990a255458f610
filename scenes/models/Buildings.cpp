#include "scenes/models/Buildings.hpp"

#include "scenes/models/DistantBuilds.hpp"
#include "scenes/models/MeshBuilder.hpp"
#include "scenes/models/ModelParts.hpp"

namespace models {
namespace {

// Textured parts carry light tints: the texture has the wood's own (dark) shade already, and
// sun-washed planks read better a little brighter than that.
constexpr glm::vec4 kPlanks{1.35f, 1.25f, 1.1f, 1.0f};
constexpr glm::vec4 kPosts{0.85f, 0.72f, 0.6f, 1.0f};
constexpr glm::vec4 kThatch{1.0f, 0.95f, 0.8f, 1.0f};
constexpr glm::vec4 kOpening{0.12f, 0.08f, 0.05f, 1.0f};
constexpr glm::vec4 kFenceWood = kPlanks;  // the same planks as the huts
constexpr float kWall = 4.6f;
constexpr float kWallHeight = 2.6f;

std::shared_ptr<const engine::Mesh> hutWalls() {
    MeshBuilder b("HutWalls");
    b.box({0.0f, kWallHeight * 0.5f, 0.0f}, {kWall, kWallHeight, kWall});
    return b.build();
}

std::shared_ptr<const engine::Mesh> hutFrame() {
    MeshBuilder b("HutFrame");
    const float corner = kWall * 0.5f;
    for (float x : {-corner, corner}) {
        for (float z : {-corner, corner}) {
            b.box({x, kWallHeight * 0.5f + 0.1f, z}, {0.3f, kWallHeight + 0.2f, 0.3f});
        }
    }
    // A step up to the door and a lintel over it.
    b.box({0.0f, 0.08f, corner + 0.35f}, {1.6f, 0.16f, 0.7f});
    b.box({0.0f, 2.05f, corner + 0.04f}, {1.4f, 0.15f, 0.12f});
    return b.build();
}

std::shared_ptr<const engine::Mesh> hutOpenings() {
    MeshBuilder b("HutOpenings");
    const float face = kWall * 0.5f + 0.02f;
    b.box({0.0f, 1.0f, face}, {1.1f, 1.95f, 0.06f});
    for (float x : {-face, face}) {
        b.box({x, 1.5f, 0.0f}, {0.06f, 0.7f, 0.9f});
    }
    b.box({0.0f, 1.5f, -face}, {0.9f, 0.7f, 0.06f});
    return b.build();
}

std::shared_ptr<const engine::Mesh> hutRoof() {
    MeshBuilder b("HutRoof");
    b.cone({0.0f, kWallHeight - 0.1f, 0.0f}, {0.0f, 4.9f, 0.0f}, 3.9f, 0.0f, 12);
    b.cone({0.0f, 4.6f, 0.0f}, {0.0f, 5.2f, 0.0f}, 0.3f, 0.05f, 6);
    return b.build();
}

// Far off, the boards' pointed tops and the rails behind them are lost: they are left out.
std::shared_ptr<const engine::Mesh> fenceWood(float detail) {
    MeshBuilder b("Fence", detail);
    const bool full = detail >= 1.0f;
    for (float x : {-0.94f, 0.94f}) {
        b.box({x, 0.5f, 0.0f}, {0.12f, 1.0f, 0.12f});
    }
    for (float y : {0.3f, 0.72f}) {
        if (full) {
            b.box({0.0f, y, -0.06f}, {2.0f, 0.1f, 0.04f});
        }
    }
    for (int i = 0; i < 7; ++i) {
        const float x = -0.72f + static_cast<float>(i) * 0.24f;
        b.box({x, 0.44f, 0.0f}, {0.12f, 0.86f, 0.04f});
        if (full) {
            b.wedge({x, 0.92f, 0.0f}, {0.12f, 0.1f, 0.04f});
        }
    }
    return b.build();
}

}  // namespace

void buildHut(engine::Object& root) {
    static const auto walls = hutWalls();
    static const auto frame = hutFrame();
    static const auto openings = hutOpenings();
    static const auto roof = hutRoof();
    addPart(root, "Walls", walls, kPlanks, "Wood");
    addPart(root, "Frame", frame, kPosts, "Wood");
    addPart(root, "Openings", openings, kOpening);
    addPart(root, "Roof", roof, kThatch, "Thatch");
}

void buildFence(engine::Object& root) {
    static const auto wood = withDistantBuilds(fenceWood);
    addPart(root, "Wood", wood, kFenceWood, "Wood");
}

}  // namespace models
