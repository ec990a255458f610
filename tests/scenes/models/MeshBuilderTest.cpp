/*
 * Tests the mesh builder by adding shapes to it and examining the raw positions, normals, uvs and
 * indices that come out. Two helpers carry most of the checks: expectWellFormed looks at array
 * sizes, unit normals and triangle winding, and expectBounds compares the mesh's box with one
 * worked out by hand. The first test runs a table of shapes through both; the later ones look at
 * merging, mirroring, outlines, faceting, texture scale and the rotation and frame helpers. Each
 * builder starts empty and gathers whatever is added to it in one mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "scenes/models/Bounds.hpp"
#include "scenes/models/MeshBuilder.hpp"

namespace {

using models::Bounds;
using models::MeshBuilder;

// Radians, as glm::angleAxis expects.
constexpr float kPi = std::numbers::pi_v<float>;

// The cross product of two edges is as long as twice the triangle's area: corners (0,0,0), (1,0,0)
// and (0,1,0) give 1 for an area of 0.5. t is the place of the triangle's first index in
// m.indices, so callers step it by 3.
float doubleArea(const engine::Mesh& m, std::size_t t) {
    const glm::vec3 a = m.positions[m.indices[t]];
    return glm::length(
        glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a));
}

// Every triangle with area faces the way its corners' normals point, and every normal is unit
// length: the renderer culls faces wound the other way, so a wrong one is a hole in the model.
void expectWellFormed(const engine::Mesh& m) {
    // The size checks come first because the loops below index these arrays with each other's
    // positions. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const glm::vec3& n : m.normals) {
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    int inward = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        ASSERT_LT(m.indices[t + 2], m.positions.size());
        // A triangle squeezed to a line or a point has no facing to test: its cross product is
        // nearly zero and its sign would be noise.
        if (doubleArea(m, t) < 1e-6f) {
            continue;
        }
        const glm::vec3 a = m.positions[m.indices[t]];
        const glm::vec3 face =
            glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
        // A sum does as well as an average, because just the sign of the dot product is used.
        const glm::vec3 normals =
            m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        // Counted and reported once at the end, so that a shape turned inside out gives one
        // failure instead of one for each triangle.
        inward += glm::dot(face, normals) <= 0.0f ? 1 : 0;
    }
    EXPECT_EQ(inward, 0);
}

void expectBounds(const engine::Mesh& m, glm::vec3 min, glm::vec3 max, float tolerance) {
    const Bounds b = Bounds::ofMesh(m);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.min[axis], min[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(b.max[axis], max[axis], tolerance) << "axis " << axis;
    }
}

// One row of the shape table: add puts the shape into an empty builder, and min and max are the
// corners of the box it has to fill.
struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    glm::vec3 min;
    glm::vec3 max;
    float tolerance;  // round shapes only touch their box at a few vertices
};

TEST(MeshBuilderTest, EachShapeFillsItsBoxAndFacesOutwards) {
    const glm::quat quarterTurnY = glm::angleAxis(kPi * 0.5f, glm::vec3(0, 1, 0));
    // Boxes, spheres, cylinders and wedges are given by their middle and full size, so the
    // expected corners are middle minus and plus half the size. The first box has middle (1, 2, 3)
    // and size (2, 4, 6), which gives (0, 0, 0) to (2, 4, 6).
    const ShapeCase cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.box({1, 2, 3}, {2, 4, 6});
         },
         {0, 0, 0},
         {2, 4, 6},
         1e-5f},
        {"box turned a quarter about Y",
         [&](MeshBuilder& b) {
             // The quarter turn swaps the X and Z sizes: 2 by 1 by 4 becomes 4 by 1 by 2, so x
             // reaches 2 and z reaches 1.
             b.box({0, 0, 0}, {2, 1, 4}, quarterTurnY);
         },
         {-2, -0.5f, -1},
         {2, 0.5f, 1},
         1e-5f},
        {"flattened sphere",
         [](MeshBuilder& b) {
             b.sphere({0, 1, 0}, {2, 0.5f, 3}, MeshBuilder::kUpright, 16);
         },
         {-1, 0.75f, -1.5f},
         {1, 1.25f, 1.5f},
         1e-4f},
        {"cylinder",
         [](MeshBuilder& b) {
             b.cylinder({0, 0.5f, 0}, {1, 1, 1}, MeshBuilder::kUpright, 16);
         },
         {-0.5f, 0, -0.5f},
         {0.5f, 1, 0.5f},
         1e-4f},
        {"capsule along Z (rounded ends stick out by the radius)",
         [](MeshBuilder& b) {
             b.capsule({0, 1, -1}, {0, 1, 2}, 0.25f, 16);
         },
         {-0.25f, 0.75f, -1.25f},
         {0.25f, 1.25f, 2.25f},
         1e-4f},
        {"upright capsule",
         [](MeshBuilder& b) {
             // The end points are the centres of the round caps, so a capsule standing on the
             // ground starts one radius up: 0.3 - 0.3 = 0 at the bottom and 1.3 + 0.3 = 1.6 at the
             // top.
             b.capsule({0, 0.3f, 0}, {0, 1.3f, 0}, 0.3f, 16);
         },
         {-0.3f, 0, -0.3f},
         {0.3f, 1.6f, 0.3f},
         1e-4f},
        {"cone pointing down",
         [](MeshBuilder& b) {
             // The first radius belongs to the first point. Cones end flat, so unlike a capsule
             // nothing reaches past y 0 or 2.
             b.cone({0, 2, 0}, {0, 0, 0}, 1.0f, 0.0f, 16);
         },
         {-1, 0, -1},
         {1, 2, 1},
         1e-4f},
        {"truncated cone along X",
         [](MeshBuilder& b) {
             b.cone({0, 0, 0}, {3, 0, 0}, 0.5f, 0.2f, 16);
         },
         {0, -0.5f, -0.5f},
         {3, 0.5f, 0.5f},
         1e-4f},
        {"wedge",
         [](MeshBuilder& b) {
             b.wedge({0, 0.5f, 0}, {1, 1, 2});
         },
         {-0.5f, 0, -1},
         {0.5f, 1, 1},
         1e-5f},
        {"concave outline extruded",
         [](MeshBuilder& b) {
             // The depth is split evenly about the outline's plane: 0.5 gives z from -0.25 to
             // 0.25. The corner at (1, 1) turns inwards.
             b.extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.5f, glm::mat4(1.0f));
         },
         {0, 0, -0.25f},
         {2, 3, 0.25f},
         1e-5f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b(c.name);
        c.add(b);
        ASSERT_FALSE(b.empty());
        expectWellFormed(b.mesh());
        expectBounds(b.mesh(), c.min, c.max, c.tolerance);
    }
}

TEST(MeshBuilderTest, MergingKeepsEveryPartsVerticesAndIndices) {
    const engine::Mesh& box = *engine::Mesh::box();
    const engine::Mesh& sphere = *engine::Mesh::sphere(8);
    MeshBuilder b("merged");
    b.box({0, 0, 0}, glm::vec3(1)).sphere({0, 2, 0}, glm::vec3(1), MeshBuilder::kUpright, 8);
    const engine::Mesh& m = b.mesh();
    EXPECT_EQ(m.positions.size(), box.positions.size() + sphere.positions.size());
    ASSERT_EQ(m.indices.size(), box.indices.size() + sphere.indices.size());
    // The sphere's indices moved past the box's vertices.
    for (std::size_t i = 0; i < sphere.indices.size(); ++i) {
        // Indices are relative to the mesh they came from, so a merge has to raise them by the
        // number of vertices already there. If the box had 24, a sphere index of 5 would have to
        // read 29; left at 5 it would draw a corner of the box.
        ASSERT_EQ(m.indices[box.indices.size() + i], sphere.indices[i] + box.positions.size());
    }
    // The box spans y -0.5..0.5 and the sphere, of diameter 1 about y = 2, ends at 2.5.
    expectBounds(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 2.5f, 0.5f}, 1e-4f);
    EXPECT_EQ(b.build()->positions.size(), m.positions.size());
}

TEST(MeshBuilderTest, MirroringPlacementStillFacesOutwards) {
    // A scale of -1 on one axis makes the determinant negative, which reverses the winding of each
    // triangle. The builder has to turn the index order back, or the faces would point against
    // their normals.
    const glm::mat4 mirrored = MeshBuilder::placement({0, 0, 0}, MeshBuilder::kUpright, {-1, 1, 1});
    MeshBuilder b("mirrored");
    b.add(*engine::Mesh::box(), mirrored).add(*engine::Mesh::cylinder(8), mirrored);
    expectWellFormed(b.mesh());
}

TEST(MeshBuilderTest, ExtrudedCapsCoverTheOutlineWhicheverWayItRuns) {
    // An L of area 4 (2x1 foot and a 1x2 upright): both caps together are 8 square units.
    std::vector<glm::vec2> outline{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        std::vector<glm::vec2> shape = outline;
        if (reversed) {
            // The same points backwards describe the same L with the opposite winding, so the area
            // must not change.
            std::ranges::reverse(shape);
        }
        MeshBuilder b("L");
        b.extrude(shape, 1.0f, glm::mat4(1.0f));
        const engine::Mesh& m = b.mesh();
        expectWellFormed(m);
        float capArea = 0.0f;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            // Picks out the caps by the normal of a triangle's first corner: caps face along Z,
            // while the walls' normals lie in the XY plane and have z = 0. The areas are added
            // without sign, so cap triangles that overlap push the sum above 8 and a gap leaves it
            // below.
            if (std::abs(m.normals[m.indices[t]].z) > 0.99f) {
                capArea += doubleArea(m, t) * 0.5f;
            }
        }
        EXPECT_NEAR(capArea, 8.0f, 1e-4f);
    }
}

TEST(MeshBuilderTest, OutlinesWithoutAreaAddNothingToDraw) {
    // In order: no points, too few for a triangle, three in a line, and a line walked back and
    // forth. The last has four corners but encloses nothing, so counting corners is not enough to
    // reject it.
    const std::vector<std::vector<glm::vec2>> outlines = {
        {}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 1}, {0, 0}, {1, 1}}};
    for (const auto& outline : outlines) {
        MeshBuilder b("flat");
        b.extrude(outline, 1.0f, glm::mat4(1.0f));
        EXPECT_TRUE(b.empty()) << outline.size() << " corners";
    }
}

TEST(MeshBuilderTest, FacetingGivesEachTriangleItsOwnFaceNormal) {
    MeshBuilder b("faceted");
    b.sphere({0, 0, 0}, glm::vec3(1), MeshBuilder::kUpright, 8);
    // Read before facet(), which changes this same builder's mesh in place.
    const std::size_t roundTriangles = b.mesh().indices.size() / 3;
    b.facet();
    const engine::Mesh& m = b.mesh();
    // As many positions as indices means that no corner is shared. That is needed because a shared
    // vertex can hold one normal only, and neighbouring faces need different ones.
    EXPECT_EQ(m.positions.size(), m.indices.size());
    EXPECT_LE(m.indices.size() / 3, roundTriangles);
    EXPECT_GT(m.indices.size() / 3, roundTriangles / 2) << "only slivers at the poles go";
    expectWellFormed(m);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]];
        const glm::vec3 face = glm::normalize(
            glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a));
        for (int k = 0; k < 3; ++k) {
            // Both vectors are unit length, so the dot product is the cosine of the angle between
            // them; 0.9999 allows less than one degree.
            ASSERT_GT(glm::dot(m.normals[m.indices[t + k]], face), 0.9999f);
        }
    }
}

TEST(MeshBuilderTest, UvScaleRepeatsTheTexture) {
    MeshBuilder plain("plain");
    plain.box({0, 0, 0}, glm::vec3(1));
    MeshBuilder repeated("repeated");
    repeated.box({0, 0, 0}, glm::vec3(1), MeshBuilder::kUpright, {3.0f, 2.0f});
    ASSERT_EQ(plain.mesh().uvs.size(), repeated.mesh().uvs.size());
    for (std::size_t i = 0; i < plain.mesh().uvs.size(); ++i) {
        // Scaled per axis: a uv of (1, 1) becomes (3, 2), while (0, 0) stays where it is.
        EXPECT_EQ(repeated.mesh().uvs[i], plain.mesh().uvs[i] * glm::vec2(3.0f, 2.0f));
    }
}

TEST(MeshBuilderTest, AlongYTurnsUpOntoTheDirection) {
    // Includes the awkward cases: straight up needs no turn, straight down has no unique axis to
    // turn about, and (0, 0, -3) is not unit length.
    const glm::vec3 directions[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -3}, {1, 1, 1}};
    for (glm::vec3 d : directions) {
        const glm::vec3 turned = MeshBuilder::alongY(d) * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::distance(turned, glm::normalize(d)), 0.0f, 1e-5f)
            << d.x << "," << d.y << "," << d.z;
    }
}

TEST(MeshBuilderTest, FrameKeepsItsAxesAndDoesNotMirror) {
    const glm::mat4 f = MeshBuilder::frame({1, 2, 3}, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(glm::vec3(f * glm::vec4(0, 0, 0, 1)), glm::vec3(1, 2, 3));
    // With w = 0 the origin (1, 2, 3) drops out and the pure direction is left; the check above
    // uses w = 1 to get the origin itself.
    EXPECT_NEAR(glm::distance(glm::vec3(f * glm::vec4(0, 1, 0, 0)), glm::vec3(0, 0, 1)), 0, 1e-6f);
    // X = (1, 0, 0) and Y = (0, 0, 1) call for Z = (0, -1, 0), which has determinant +1. The
    // opposite Z would give -1 and mirror whatever is placed with the frame.
    EXPECT_GT(glm::determinant(glm::mat3(f)), 0.0f);
}

}  // namespace
