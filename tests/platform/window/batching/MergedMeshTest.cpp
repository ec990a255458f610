#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/window/MergedMesh.hpp"

namespace {

using window::PlacedMesh;
using window::Sphere;

// One triangle with every attribute set, and a fourth vertex no triangle uses.
engine::Mesh triangle() {
    engine::Mesh m;
    m.name = "Tri";
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}};
    m.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, glm::normalize(glm::vec3(1, 1, 0))};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m.tints = {0, 1, 2, 0};
    m.indices = {0, 1, 2};
    return m;
}

glm::vec3 placed(const glm::mat4& model, glm::vec3 p) {
    return glm::vec3(model * glm::vec4(p, 1.0f));
}

TEST(MergedMeshTest, PartsArePlacedInTheWorldWithTheirAttributesAndIndicesMovedOn) {
    const engine::Mesh tri = triangle();
    const glm::mat4 a = glm::translate(glm::mat4(1.0f), {10, 0, 0});
    // Stretched along X and turned a quarter round Z: the normal must turn with the surface.
    const glm::mat4 b = glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), {0, 3, 0}), glm::radians(90.0f), {0, 0, 1}),
        {4, 1, 1});
    const auto merged = window::mergeBuilds({{&tri, a}, {&tri, b}}, "Both");

    ASSERT_EQ(merged->positions.size(), 8u);
    ASSERT_EQ(merged->normals.size(), 8u);
    ASSERT_EQ(merged->uvs.size(), 8u);
    ASSERT_EQ(merged->tints.size(), 8u);
    EXPECT_EQ(merged->name, "Both");
    EXPECT_EQ(merged->indices, (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 6}));
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 wantA = placed(a, tri.positions[i]);
        const glm::vec3 wantB = placed(b, tri.positions[i]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(merged->positions[i][k], wantA[k], 1e-5f) << i;
            EXPECT_NEAR(merged->positions[4 + i][k], wantB[k], 1e-5f) << i;
        }
        EXPECT_EQ(merged->uvs[4 + i], tri.uvs[i]);
        EXPECT_EQ(merged->tints[4 + i], tri.tints[i]);
    }
    // Up turned a quarter round Z points along -X, still of unit length despite the stretch.
    EXPECT_NEAR(merged->normals[0].y, 1.0f, 1e-5f);
    EXPECT_NEAR(merged->normals[4].x, -1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(merged->normals[4]), 1.0f, 1e-5f);
    // A slanted face stretched along X leans towards the stretch's side less, not more: the
    // surface turns one way, its normal the other. (1, 1) stretched by 4 is the surface's
    // (4, 1) slope; its normal is (1/4, 1), turned a quarter round Z to (-1, 1/4).
    const glm::vec3 slanted = glm::normalize(glm::vec3(-1.0f, 0.25f, 0.0f));
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(merged->normals[7][k], slanted[k], 1e-5f);
    }
}

TEST(MergedMeshTest, MissingAttributesTakeTheRenderersDefaultsAndBrokenTrianglesAreLeftOut) {
    engine::Mesh bare;
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.indices = {0, 1, 2, 0, 1, 9};  // the second triangle points past the vertices
    const auto merged = window::mergeBuilds({{&bare, glm::mat4(1.0f)}}, "Bare");
    EXPECT_EQ(merged->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(merged->normals.size(), 3u);
    EXPECT_EQ(merged->normals[2], glm::vec3(0, 1, 0));
    EXPECT_EQ(merged->uvs[2], glm::vec2(0.0f));
    EXPECT_EQ(merged->tints[2], 0);
}

// Near, middle and far builds: 1, then 2 triangles of a mesh copied, switching at 10 and 30 m.
std::shared_ptr<engine::Mesh> withBuilds(float middleFrom, float farFrom) {
    auto far = std::make_shared<engine::Mesh>(triangle());
    auto middle = std::make_shared<engine::Mesh>(triangle());
    middle->indices = {0, 1, 2, 0, 2, 1};
    middle->distant = far;
    middle->distantFrom = farFrom;
    auto near = std::make_shared<engine::Mesh>(*engine::Mesh::box());
    near->distant = middle;
    near->distantFrom = middleFrom;
    return near;
}

TEST(MergedMeshTest, EveryBuildIsMergedAndSwitchesWhereThePartsDo) {
    const std::shared_ptr<const engine::Mesh> mesh = withBuilds(10.0f, 30.0f);
    const glm::mat4 there = glm::translate(glm::mat4(1.0f), {0, 0, 7});
    const auto merged =
        window::mergeBuilds({{mesh.get(), glm::mat4(1.0f)}, {mesh.get(), there}}, "Two");
    EXPECT_EQ(merged->indices.size(), 2 * mesh->indices.size());
    ASSERT_TRUE(merged->distant);
    EXPECT_EQ(merged->distantFrom, 10.0f);
    EXPECT_EQ(merged->distant->indices.size(), 12u);
    ASSERT_TRUE(merged->distant->distant);
    EXPECT_EQ(merged->distant->distantFrom, 30.0f);
    EXPECT_EQ(merged->distant->distant->indices.size(), 6u);
    EXPECT_FALSE(merged->distant->distant->distant);
    EXPECT_EQ(window::coarsestBuild(mesh), mesh->distant->distant);
}

TEST(MergedMeshTest, OnlyMeshesThatSwitchAndShadeAlikeMergeAlike) {
    const auto a = withBuilds(10.0f, 30.0f);
    const auto sphere = engine::Mesh::sphere(8);
    struct Case {
        const char* what;
        std::shared_ptr<const engine::Mesh> other;
        bool alike;
    };
    const Case cases[] = {
        {"the same mesh", a, true},
        {"another mesh with the same switches", withBuilds(10.0f, 30.0f), true},
        {"a later first switch", withBuilds(12.0f, 30.0f), false},
        {"a later second switch", withBuilds(10.0f, 31.0f), false},
        {"no coarser builds", engine::Mesh::box(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::buildsAlike(*a, *c.other), c.alike) << c.what;
    }
    // A box's faces are flat, a sphere's are not: a texture is laid on them differently.
    EXPECT_TRUE(window::buildsAlike(*engine::Mesh::box(), *engine::Mesh::plane()));
    EXPECT_FALSE(window::buildsAlike(*engine::Mesh::box(), *sphere));
}

TEST(MergedMeshTest, SpheresRoundAMeshAndRoundTwoSpheres) {
    const engine::Mesh tri = triangle();  // its unused far vertex counts too: it is a bound
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 10}), glm::vec3(2));
    const Sphere round = window::worldSphere({&tri, model});
    for (const glm::vec3& p : tri.positions) {
        EXPECT_LE(glm::distance(placed(model, p), round.centre), round.radius + 1e-4f);
    }
    struct Case {
        Sphere a, b;
        Sphere expected;
    };
    const Case cases[] = {
        {{{0, 0, 0}, 1}, {{4, 0, 0}, 1}, {{2, 0, 0}, 3}},  // apart
        {{{0, 0, 0}, 5}, {{1, 0, 0}, 1}, {{0, 0, 0}, 5}},  // the second inside the first
        {{{1, 0, 0}, 1}, {{0, 0, 0}, 5}, {{0, 0, 0}, 5}},  // the first inside the second
        {{{0, 0, 0}, 2}, {{0, 0, 0}, 2}, {{0, 0, 0}, 2}},  // one and the same
        {{{0, 0, 0}, 0}, {{0, 3, 0}, 1}, {{0, 2, 0}, 2}},  // a point and a sphere
    };
    for (const Case& c : cases) {
        const Sphere got = window::enclosing(c.a, c.b);
        EXPECT_NEAR(got.radius, c.expected.radius, 1e-5f);
        EXPECT_NEAR(glm::distance(got.centre, c.expected.centre), 0.0f, 1e-5f);
    }
}

}  // namespace
