/*
 * Builds navigation meshes straight from vertices and triangle indices and queries them, with no
 * scene or agents. The checks cover paths with and without an obstacle, either triangle winding,
 * input that cannot make a mesh, and point lookups. Expected positions carry tolerances because
 * the built mesh only approximates the input shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMesh.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::NavMesh;
using engine::NavMeshObstacleShape;

// A 20 x 20 m quad at y = 0 centred on the origin, as two triangles.
struct Quad {
    // In this order both triangles face up, toward +y; the winding test swaps two indices in each
    // to turn them over.
    std::vector<glm::vec3> vertices{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    std::vector<int> triangles{0, 1, 2, 0, 2, 3};
};

// Adds up the straight pieces between neighbouring points, so an empty path or a single point
// gives 0.
float pathLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
    }
    return length;
}

TEST(NavMeshBuild, PathOnAFlatQuadGoesAroundABoxObstacle) {
    NavMesh mesh;
    Quad quad;
    const std::vector<NavMeshObstacleShape> obstacles{
        NavMeshObstacleShape::box({0, 1, 0}, {2, 2, 12})};
    ASSERT_TRUE(mesh.build(quad.vertices, quad.triangles, obstacles));
    ASSERT_TRUE(mesh.ready());

    const std::vector<glm::vec3> path = mesh.findPath({-6, 0, 0}, {6, 0, 0});
    // A straight path has just its two ends, so a third point means the path bends around
    // something.
    ASSERT_GE(path.size(), 3u);
    EXPECT_NEAR(path.front().x, -6.0f, 0.3f);
    EXPECT_NEAR(path.back().x, 6.0f, 0.3f);
    // The box spans z in [-6, 6]; the agent's radius keeps the path another 0.5 off it.
    float widest = 0.0f;
    for (const glm::vec3& p : path) {
        widest = std::max(widest, std::abs(p.z));
        const bool insideBox = std::abs(p.x) < 1.0f && std::abs(p.z) < 6.0f;
        EXPECT_FALSE(insideBox) << p.x << "," << p.z;
    }
    EXPECT_GT(widest, 6.0f);
    // The bound is about 16.5 m, against 12 m straight through: going from x = -6 to the middle at
    // z = 6 and back out to x = 6 takes two legs of about 8.5 m.
    EXPECT_GT(pathLength(path), 2.0f * std::hypot(6.0f, 6.0f) - 0.5f);

    // The search radius of 0.5 stays inside the box, whose nearest side is 1 m away, so a hit
    // would mean walkable ground was left in it.
    EXPECT_FALSE(mesh.closestPoint({0, 0, 0}, 0.5f));  // the middle of the box is carved out
}

TEST(NavMeshBuild, WithoutObstacleThePathIsStraight) {
    NavMesh mesh;
    Quad quad;
    ASSERT_TRUE(mesh.build(quad.vertices, quad.triangles));
    const std::vector<glm::vec3> path = mesh.findPath({-6, 0, 0}, {6, 0, 0});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(pathLength(path), 12.0f, 0.05f);
}

TEST(NavMeshBuild, DownwardWoundTrianglesAreStillWalkable) {
    NavMesh mesh;
    Quad quad;
    // Swapping two indices in each triangle makes both normals point to -y.
    quad.triangles = {0, 2, 1, 0, 3, 2};
    EXPECT_TRUE(mesh.build(quad.vertices, quad.triangles));
    EXPECT_TRUE(mesh.closestPoint({0, 0.5f, 0}));
}

struct BadInput {
    const char* name;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
};

class NavMeshBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(NavMeshBadInput, FailsAndLeavesNoMesh) {
    NavMesh mesh;
    Quad quad;
    // A good mesh comes first so that the failed build has something to drop; keeping the old mesh
    // would fail the checks below.
    ASSERT_TRUE(mesh.build(quad.vertices, quad.triangles));
    EXPECT_FALSE(mesh.build(GetParam().vertices, GetParam().triangles));
    EXPECT_FALSE(mesh.ready());
    EXPECT_FALSE(mesh.closestPoint({0, 0, 0}));
    EXPECT_TRUE(mesh.findPath({-5, 0, 0}, {5, 0, 0}).empty());
}

// With three vertices the highest valid index is 2, so 3 is the first one out of range. The last
// case is well-formed input, but a triangle with sides of 0.3 m leaves nowhere for an agent to
// stand, and that counts as failure too.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInput,
    ::testing::Values(BadInput{"Empty", {}, {}},
                      BadInput{"IndexOutOfRange", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
                      BadInput{"NegativeIndex", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}},
                      BadInput{"NotTriangles", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
                      BadInput{"NotFinite", {{0, 0, 0}, {NAN, 0, 0}, {0, 0, 1}}, {0, 1, 2}},
                      BadInput{
                          "TooSmallToWalk", {{0, 0, 0}, {0, 0, 0.3f}, {0.3f, 0, 0}}, {0, 1, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(NavMeshQueries, ClosestPointAndRandomPointsStayOnTheMeshNearTheCentre) {
    testing_support::TestEngine te;
    NavMesh mesh;
    Quad quad;
    ASSERT_TRUE(mesh.build(quad.vertices, quad.triangles));
    // The point hangs 1.5 m above the ground, so the default search has to reach down as well as
    // sideways.
    auto snapped = mesh.closestPoint({3, 1.5f, 3});
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(snapped->x, 3.0f, 0.2f);
    EXPECT_NEAR(snapped->y, 0.0f, 0.3f);
    EXPECT_FALSE(mesh.closestPoint({50, 0, 50}));

    for (int i = 0; i < 20; ++i) {
        auto p = mesh.randomPointAround({2, 0, 2}, 3.0f, te->random());
        ASSERT_TRUE(p);
        // Distance is taken on the ground plane, and the extra 0.3 m allows for points slightly
        // beyond the requested 3 m.
        EXPECT_LE(glm::distance(glm::vec2(p->x, p->z), glm::vec2(2, 2)), 3.3f);
        EXPECT_TRUE(mesh.closestPoint(*p, 0.1f));
    }
}

}  // namespace
