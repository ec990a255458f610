/*
 * Checks the built-in meshes against known geometry. A table gives each primitive its expected
 * extent, area and volume; one test looks at array sizes, index range, normals, texture
 * coordinates and bounds, and another adds up area and volume triangle by triangle to check
 * winding and closure. The last test checks that equal requests return the same mesh object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/engine/render/Mesh.hpp"

namespace {

using engine::Mesh;
constexpr float kPi = std::numbers::pi_v<float>;

struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    // Distance from the origin to the bounds on each axis; the shapes must be centred there.
    glm::vec3 halfExtent;
    float area;
    float volume;  // 0 for the open plane
};

const PrimitiveCase kPrimitives[] = {
    {"box", [] { return Mesh::box(); }, {0.5f, 0.5f, 0.5f}, 6.0f, 1.0f},
    {"sphere", [] { return Mesh::sphere(48); }, {0.5f, 0.5f, 0.5f}, kPi, kPi / 6.0f},
    {"cylinder", [] { return Mesh::cylinder(48); }, {0.5f, 0.5f, 0.5f}, 1.5f * kPi, kPi / 4.0f},
    {"capsule",
     [] { return Mesh::capsule(48); },
     {0.5f, 1.0f, 0.5f},
     2.0f * kPi,
     kPi / 4.0f + kPi / 6.0f},
    {"plane", [] { return Mesh::plane(); }, {0.5f, 0.0f, 0.5f}, 1.0f, 0.0f},
};

// k is 0, 1 or 2; indices come in threes, one group per triangle.
glm::vec3 corner(const Mesh& m, std::size_t triangle, int k) {
    return m.positions[m.indices[triangle * 3 + static_cast<std::size_t>(k)]];
}

TEST(Mesh, PrimitivesAreWellFormed) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        ASSERT_TRUE(mesh);
        ASSERT_FALSE(mesh->positions.empty());
        // Normals and texture coordinates run parallel to positions, since one index picks from
        // all three.
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::uint32_t i : mesh->indices) {
            ASSERT_LT(i, mesh->positions.size());
        }
        // Start far outside any expected bound, so the first vertex replaces both.
        glm::vec3 lo(1e9f);
        glm::vec3 hi(-1e9f);
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
            EXPECT_GE(mesh->uvs[i].x, 0.0f);
            EXPECT_LE(mesh->uvs[i].x, 1.0f);
            EXPECT_GE(mesh->uvs[i].y, 0.0f);
            EXPECT_LE(mesh->uvs[i].y, 1.0f);
            lo = glm::min(lo, mesh->positions[i]);
            hi = glm::max(hi, mesh->positions[i]);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-5f);
            EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-5f);
        }
    }
}

// Each triangle turns counter-clockwise around its vertices' normals and faces away from the
// centre, so the window can cull back faces; the signed volume adds up only when the surface is
// closed and every face points out.
TEST(Mesh, FacesPointOutwardsAndEncloseTheExpectedShape) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        float area = 0.0f;
        float volume = 0.0f;
        for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t) {
            glm::vec3 a = corner(*mesh, t, 0);
            glm::vec3 b = corner(*mesh, t, 1);
            glm::vec3 d = corner(*mesh, t, 2);
            glm::vec3 cross = glm::cross(b - a, d - a);
            area += glm::length(cross) * 0.5f;
            // Signed volume of the tetrahedron from the origin to this triangle. For the box, each
            // face has area 1 at distance 0.5 and adds 1/6, and six faces make 1. The plane passes
            // through the origin, so it adds 0.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0f;
            // Normalising a zero-length cross product would give NaN and fail the checks below.
            // Area and volume are already added by then.
            if (glm::length(cross) < 1e-9f) {
                continue;  // a sliver at a pole
            }
            glm::vec3 vertexNormal = mesh->normals[mesh->indices[t * 3]];
            EXPECT_GT(glm::dot(glm::normalize(cross), vertexNormal), 0.0f) << "triangle " << t;
            // Allows 0 because the plane's triangles lie in the same plane as the origin.
            EXPECT_GE(glm::dot((a + b + d) / 3.0f, glm::normalize(cross)), 0.0f)
                << "triangle " << t;
        }
        EXPECT_NEAR(area, c.area, c.area * 0.01f);
        EXPECT_NEAR(volume, c.volume, 0.01f);
    }
}

TEST(Mesh, PrimitivesAreSharedSoTheyUploadOnce) {
    // Compares the shared pointers, not the contents: both calls must return the same object.
    EXPECT_EQ(Mesh::box(), Mesh::box());
    // Leaving the count out must mean 16 segments and share the same mesh.
    EXPECT_EQ(Mesh::sphere(16), Mesh::sphere());
    EXPECT_NE(Mesh::sphere(8), Mesh::sphere(16));
    EXPECT_NE(Mesh::capsule(), Mesh::cylinder());
    // Too few segments for a round shape still give a closed solid.
    auto thin = Mesh::cylinder(0);
    EXPECT_FALSE(thin->indices.empty());
}

}  // namespace
