/*
 * Gathers primitives into one growing mesh, changing them from their own frames into the model's.
 * The shape calls either fetch an engine primitive or generate one here (turned around +Y, or
 * extruded from a flat outline), then hand it to add() with a placement matrix. add() appends to
 * the shared vertex and index arrays, correcting normals and winding as it goes, and returns the
 * builder so that calls chain. The generators share pushTriangle(), which filters out triangles
 * without area. facet() rewrites whatever has been gathered so far, so it belongs after the shapes
 * it should affect, and build() copies the result out.
 */
#include "scenes/models/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace models {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The shared cut-off below which a length, an area or a cross product counts as zero, mainly to
// avoid dividing by it.
constexpr float kTiny = 1e-7f;

// One ring of a shape turned around +Y: its height, radius and the outward normal's parts.
struct Ring {
    float y;
    float radius;
    // The two normal parts only need the right proportion to each other, as lathe() normalises
    // their sum.
    float normalY;
    float normalRadial;
};

float triangleArea2(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return glm::length(glm::cross(b - a, c - a));
}

// The three vertices must already be in the mesh, since their positions decide whether the
// triangle is kept. The test is on twice the area: a right triangle with legs of 0.0003 gives 9e-8
// and is dropped. Its vertices stay behind unused, which keeps the callers' index arithmetic
// valid.
void pushTriangle(engine::Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Rings of radius zero (a cone's point) would give slivers of no area: leave them out.
    if (triangleArea2(m.positions[a], m.positions[b], m.positions[c]) > kTiny) {
        m.indices.insert(m.indices.end(), {a, b, c});
    }
}

// Rows of `segments` + 1 vertices (the seam doubled so the texture wraps once), joined in quads.
engine::Mesh lathe(const std::vector<Ring>& rings, int segments) {
    // Rings must come in order from bottom to top, or the faces turn inwards, and there must be at
    // least two, because v divides by their count less one.
    engine::Mesh m;
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        const float v = static_cast<float>(r) / static_cast<float>(rings.size() - 1);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.0f * kPi;
            const glm::vec3 radial{std::sin(angle), 0.0f, std::cos(angle)};
            // Where a ring has radius zero its whole row falls on one point, yet each vertex keeps
            // its own normal and u, so shading and texture still run round a cone's tip.
            m.positions.push_back(radial * ring.radius + glm::vec3(0.0f, ring.y, 0.0f));
            m.normals.push_back(
                glm::normalize(radial * ring.normalRadial + glm::vec3(0.0f, ring.normalY, 0.0f)));
            m.uvs.emplace_back(u, v);
        }
    }
    // Each band gives two triangles per segment. Against a ring of radius zero one of the two
    // collapses and is dropped, so a 10-segment cone's side has 10 triangles rather than 20.
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Angles grow from +Z towards +X: seen from outside, a + 1 lies right of a.
            const std::uint32_t a = r * row + s;
            pushTriangle(m, a, a + 1, a + row + 1);
            pushTriangle(m, a, a + row + 1, a + row);
        }
    }
    return m;
}

// A flat round cap at height y facing up (+1) or down (-1).
void addCap(engine::Mesh& m, int segments, float y, float radius, float facing) {
    if (radius <= 0.0f) {
        return;
    }
    // The cap gets its own centre and rim vertices instead of sharing the side's rows: its normals
    // point straight up or down, and sharing would smooth away the hard rim.
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    const glm::vec3 normal{0.0f, facing, 0.0f};
    m.positions.emplace_back(0.0f, y, 0.0f);
    m.normals.push_back(normal);
    m.uvs.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        const glm::vec2 p{std::sin(angle), std::cos(angle)};
        m.positions.emplace_back(p.x * radius, y, p.y * radius);
        m.normals.push_back(normal);
        // Maps the unit circle from -1..1 to 0..1, so the cap shows a disc cut from the middle of
        // the texture whatever its radius.
        m.uvs.push_back(p * 0.5f + 0.5f);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // The rim runs from +Z towards +X, which is counter-clockwise seen from above; a cap
        // facing down needs the opposite order to face outwards.
        if (facing > 0.0f) {
            pushTriangle(m, centre, a, a + 1);
        } else {
            pushTriangle(m, centre, a + 1, a);
        }
    }
}

// Stands on y = 0 rather than being centred, so that a placement at the cone's start point puts
// the base there. Radii of 0.7 and 0.45 over a height of 7 give a side normal of 7 outwards to
// 0.25 up, before normalising.
engine::Mesh frustum(float bottomRadius, float topRadius, float height, int segments) {
    // The side leans in by (bottom - top) over the height: its normal tilts up by as much.
    const float normalY = bottomRadius - topRadius;
    engine::Mesh m = lathe(
        {{0.0f, bottomRadius, normalY, height}, {height, topRadius, normalY, height}}, segments);
    addCap(m, segments, height, topRadius, 1.0f);
    addCap(m, segments, 0.0f, bottomRadius, -1.0f);
    return m;
}

// Two half-spheres of `half` rings each on the ends of a straight part from y = 0 to y = length.
engine::Mesh roundRod(float length, float radius, int segments, int half) {
    std::vector<Ring> rings;
    for (int k = 0; k <= 2 * half; ++k) {
        // The polar angle falls from pi to 0, so the rings climb from the bottom pole at y =
        // -radius to the top pole at y = length + radius. With `half` = 1 that makes four rings:
        // pole, equator at 0, equator at `length`, pole.
        const float polar = kPi * (1.0f - static_cast<float>(k) / static_cast<float>(2 * half));
        const float centreY = k < half ? 0.0f : length;
        rings.push_back({centreY + std::cos(polar) * radius, std::sin(polar) * radius,
                         std::cos(polar), std::sin(polar)});
        if (k == half) {  // the equator twice: once for each end, the straight part between
            // The ring just pushed is the upper equator, so the lower one goes in before it to
            // keep the rings in rising order. With a length of zero the two coincide, the band
            // between them is dropped and a ball remains.
            rings.insert(rings.end() - 1, {0.0f, radius, 0.0f, 1.0f});
        }
    }
    return lathe(rings, segments);
}

// Positive when b lies counter-clockwise of a; the ear clipping and the area sum both depend on
// this sign.
float cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a, b, c counter-clockwise. The comparisons are strict, so a point exactly on an edge
// counts as outside and does not stop an ear from being cut.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross2(b - a, p - a) > 0.0f && cross2(c - b, p - b) > 0.0f &&
           cross2(a - c, p - c) > 0.0f;
}

// Ear clipping of a counter-clockwise outline: corner triangles that bulge outwards and hold no
// other corner are cut off one by one.
std::vector<std::uint32_t> triangulate(const std::vector<glm::vec2>& outline) {
    std::vector<std::uint32_t> left(outline.size());
    for (std::uint32_t i = 0; i < left.size(); ++i) {
        left[i] = i;
    }
    std::vector<std::uint32_t> triangles;
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size() && !cut; ++i) {
            const std::uint32_t ia = left[(i + left.size() - 1) % left.size()];
            const std::uint32_t ib = left[i];
            const std::uint32_t ic = left[(i + 1) % left.size()];
            const glm::vec2 a = outline[ia];
            const glm::vec2 b = outline[ib];
            const glm::vec2 c = outline[ic];
            // A corner that bends inwards or runs straight on cannot be an ear. It stays in the
            // list, as cutting its neighbours may turn it into one later.
            if (cross2(b - a, c - b) <= kTiny) {
                continue;
            }
            const bool holdsCorner = std::ranges::any_of(left, [&](std::uint32_t j) {
                return j != ia && j != ib && j != ic && insideTriangle(outline[j], a, b, c);
            });
            if (!holdsCorner) {
                triangles.insert(triangles.end(), {ia, ib, ic});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
            }
        }
        if (!cut) {
            return triangles;  // only straight runs are left: nothing with area to fill
        }
    }
    if (left.size() == 3) {
        triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    }
    return triangles;
}

// Half the sum of the cross products of successive corners, positive for a counter-clockwise
// outline. The unit square from the origin gives (0 + 1 + 1 + 0) / 2 = 1.
float signedArea(const std::vector<glm::vec2>& outline) {
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        area += cross2(outline[i], outline[(i + 1) % outline.size()]);
    }
    return area * 0.5f;
}

// Takes the outline by value because a clockwise one is reversed in place: the ear clipping and
// the outward side normals both assume counter-clockwise order.
engine::Mesh extrusion(std::vector<glm::vec2> outline, float depth) {
    engine::Mesh m;
    if (signedArea(outline) < 0.0f) {
        std::ranges::reverse(outline);
    }
    const float front = depth * 0.5f;
    auto vertex = [&m](glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    };
    const std::vector<std::uint32_t> cap = triangulate(outline);
    for (float side : {1.0f, -1.0f}) {
        // Each cap's vertices are pushed in outline order, so adding `base` to an index from
        // triangulate() finds the matching corner. The texture coordinates are the outline's own x
        // and y, before any placement.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (glm::vec2 p : outline) {
            vertex(glm::vec3(p, side * front), glm::vec3(0.0f, 0.0f, side), p);
        }
        for (std::size_t t = 0; t + 2 < cap.size(); t += 3) {
            if (side > 0.0f) {
                pushTriangle(m, base + cap[t], base + cap[t + 1], base + cap[t + 2]);
            } else {
                pushTriangle(m, base + cap[t], base + cap[t + 2], base + cap[t + 1]);
            }
        }
    }
    // The distance walked round the outline so far, used as u so that the texture runs on from one
    // side face to the next without stretching.
    float along = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = b - a;
        const float length = glm::length(edge);
        if (length <= kTiny) {
            continue;
        }
        // With the outline counter-clockwise its inside lies left of each edge, so turning the
        // edge to the right points outwards: a bottom edge along +X gives (0, -1).
        const glm::vec3 normal(edge.y / length, -edge.x / length, 0.0f);
        // Every side face has four vertices of its own, which keeps the edges between faces sharp.
        const std::uint32_t v0 = vertex(glm::vec3(a, -front), normal, {along, 0.0f});
        const std::uint32_t v1 = vertex(glm::vec3(b, -front), normal, {along + length, 0.0f});
        const std::uint32_t v2 = vertex(glm::vec3(b, front), normal, {along + length, depth});
        const std::uint32_t v3 = vertex(glm::vec3(a, front), normal, {along, depth});
        pushTriangle(m, v0, v1, v2);
        pushTriangle(m, v0, v2, v3);
        along += length;
    }
    return m;
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name, float detail) : detail_(detail) {
    mesh_.name = std::move(name);
}

// Rounds to the nearest whole segment before applying the floor: 12 segments at detail 0.3 become
// 4, while 8 would become 2 and are raised to 3.
int MeshBuilder::segmentsAt(int segments, int fewest) const {
    return std::max(fewest, static_cast<int>(std::lround(static_cast<float>(segments) * detail_)));
}

// Keeps positions, normals and texture coordinates the same length by filling in an up normal or
// zero coordinates where the part has none; facet() indexes all three alike. The placement's 3x3
// part is inverted, so no axis may be scaled to zero.
MeshBuilder& MeshBuilder::add(const engine::Mesh& part, const glm::mat4& placement,
                              glm::vec2 uvScale) {
    const glm::mat3 linear(placement);
    // Normals need the inverse transpose to stay square to a surface that is scaled unevenly: a
    // slope with normal (1, 1, 0), stretched to twice its width, gets (0.5, 1, 0). The result is
    // normalised below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    // Read before any vertex is appended, so that the part's indices, which start at 0, land on
    // its own vertices.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.emplace_back(placement * glm::vec4(part.positions[i], 1.0f));
        const glm::vec3 n =
            normalMatrix * (i < part.normals.size() ? part.normals[i] : glm::vec3(0, 1, 0));
        const float length = glm::length(n);
        mesh_.normals.push_back(length > kTiny ? n / length : glm::vec3(0.0f, 1.0f, 0.0f));
        mesh_.uvs.push_back((i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f)) * uvScale);
    }
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const std::uint32_t a = base + part.indices[t];
        const std::uint32_t b = base + part.indices[t + 1];
        const std::uint32_t c = base + part.indices[t + 2];
        // Mirroring turns the winding inside out; swapping two corners turns it back.
        mesh_.indices.insert(mesh_.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    return *this;
}

MeshBuilder& MeshBuilder::box(glm::vec3 centre, glm::vec3 size, glm::quat rotation,
                              glm::vec2 uvScale) {
    // The size goes in as the scale, which makes it the full extent because the engine's primitive
    // spans one unit; the sphere and the cylinder work the same way.
    return add(*engine::Mesh::box(), placement(centre, rotation, size), uvScale);
}

MeshBuilder& MeshBuilder::sphere(glm::vec3 centre, glm::vec3 size, glm::quat rotation, int segments,
                                 glm::vec2 uvScale) {
    return add(*engine::Mesh::sphere(segmentsAt(segments, 3)), placement(centre, rotation, size),
               uvScale);
}

MeshBuilder& MeshBuilder::cylinder(glm::vec3 centre, glm::vec3 size, glm::quat rotation,
                                   int segments, glm::vec2 uvScale) {
    return add(*engine::Mesh::cylinder(segmentsAt(segments, 3)), placement(centre, rotation, size),
               uvScale);
}

MeshBuilder& MeshBuilder::capsule(glm::vec3 from, glm::vec3 to, float radius, int segments,
                                  glm::vec2 uvScale) {
    const glm::vec3 span = to - from;
    // Limbs seen from afar may be three-sided.
    const int around = segmentsAt(segments, detail_ < 0.5f ? 3 : 4);
    // Together with `around` this sets the cost. A capsule of 10 segments has about 80 triangles
    // at full detail, 20 at 0.5 and 12 at 0.3.
    const int half = detail_ < 1.0f ? 1 : std::max(2, around / 4);
    // Length and radius are built into the rod and the placement's scale stays 1, since scaling a
    // ready-made capsule to length would flatten or stretch its round ends.
    return add(roundRod(glm::length(span), radius, around, half),
               placement(from, alongY(span), glm::vec3(1.0f)), uvScale);
}

MeshBuilder& MeshBuilder::cone(glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius,
                               int segments, glm::vec2 uvScale) {
    const glm::vec3 span = to - from;
    return add(frustum(std::max(0.0f, fromRadius), std::max(0.0f, toRadius), glm::length(span),
                       segmentsAt(segments, 3)),
               placement(from, alongY(span), glm::vec3(1.0f)), uvScale);
}

MeshBuilder& MeshBuilder::wedge(glm::vec3 centre, glm::vec3 size, glm::quat rotation) {
    // Spans one unit each way, as does the depth of 1 below, so the placement's scale is directly
    // the size of the box it fills.
    static const std::vector<glm::vec2> kTriangle{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
    return extrude(kTriangle, 1.0f, placement(centre, rotation, size));
}

MeshBuilder& MeshBuilder::extrude(const std::vector<glm::vec2>& outline, float depth,
                                  const glm::mat4& placement) {
    // Fewer than three corners, or all in a line: nothing with area to draw.
    if (outline.size() < 3 || std::abs(signedArea(outline)) <= kTiny) {
        // The area is measured in the outline's own units, before `placement` scales it, so a very
        // small outline meant to be scaled up is skipped too.
        return *this;
    }
    return add(extrusion(outline, depth), placement);
}

// Affects only what has been added so far; shapes added afterwards keep their smooth normals. The
// faces are collected in a separate mesh because the old vertices are read until the last
// triangle.
MeshBuilder& MeshBuilder::facet() {
    engine::Mesh flat;
    flat.name = mesh_.name;
    for (std::size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
        const std::uint32_t corners[3] = {mesh_.indices[t], mesh_.indices[t + 1],
                                          mesh_.indices[t + 2]};
        const glm::vec3 a = mesh_.positions[corners[0]];
        const glm::vec3 face =
            glm::cross(mesh_.positions[corners[1]] - a, mesh_.positions[corners[2]] - a);
        const float length = glm::length(face);
        if (length <= kTiny) {
            continue;
        }
        for (std::uint32_t corner : corners) {
            // The index is taken before the position is pushed, when the array's size is exactly
            // the new vertex's place.
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(mesh_.positions[corner]);
            flat.normals.push_back(face / length);
            flat.uvs.push_back(mesh_.uvs[corner]);
        }
    }
    mesh_ = std::move(flat);
    return *this;
}

// Hands out a copy, so the builder can go on adding shapes without changing a mesh already built.
std::shared_ptr<const engine::Mesh> MeshBuilder::build() const {
    return std::make_shared<const engine::Mesh>(mesh_);
}

// Applied to a point from right to left: scale, then rotation, then translation. The scale
// therefore acts along the shape's own axes, before it is turned.
glm::mat4 MeshBuilder::placement(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Y keeps its direction and X gives way: xAxis (1, 1, 0) with yAxis (0, 2, 0) gives X = (1, 0, 0),
// Y = (0, 1, 0) and Z = (0, 0, 1). yAxis must not be zero and xAxis must not be parallel to it, or
// there is nothing to normalise.
glm::mat4 MeshBuilder::frame(glm::vec3 origin, glm::vec3 xAxis, glm::vec3 yAxis) {
    const glm::vec3 y = glm::normalize(yAxis);
    const glm::vec3 x = glm::normalize(xAxis - y * glm::dot(xAxis, y));
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y, 0.0f);
    m[2] = glm::vec4(glm::cross(x, y), 0.0f);
    m[3] = glm::vec4(origin, 1.0f);
    return m;
}

// Takes the shortest turn, about the axis square to both directions. For +X the cosine is 0 and
// the axis is -Z, which gives a quarter turn.
glm::quat MeshBuilder::alongY(glm::vec3 direction) {
    const float length = glm::length(direction);
    if (length <= kTiny) {
        return kUpright;
    }
    const glm::vec3 d = direction / length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float cosine = glm::dot(up, d);
    // Straight down has no unique axis, as the cross product vanishes, so a half turn about X is
    // chosen. This must come before the axis length test, which would otherwise answer with no
    // rotation at all.
    if (cosine < -0.9999f) {
        return glm::angleAxis(kPi, glm::vec3(1.0f, 0.0f, 0.0f));
    }
    const glm::vec3 axis = glm::cross(up, d);
    const float axisLength = glm::length(axis);
    if (axisLength <= kTiny) {
        return kUpright;
    }
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return glm::angleAxis(std::acos(std::clamp(cosine, -1.0f, 1.0f)), axis / axisLength);
}

}  // namespace models
