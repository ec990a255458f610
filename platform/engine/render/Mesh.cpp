#include "platform/engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void addVertex(Mesh& m, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    m.positions.push_back(position);
    m.normals.push_back(normal);
    m.uvs.push_back(uv);
}

// Two triangles, counter-clockwise seen from the side the normal points to.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A face of the box: `normal` outwards, `u` and `v` spanning it so that u x v = normal.
void addBoxFace(Mesh& m, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    glm::vec3 centre = normal * 0.5f;
    addVertex(m, centre - u * 0.5f - v * 0.5f, normal, {0, 0});
    addVertex(m, centre + u * 0.5f - v * 0.5f, normal, {1, 0});
    addVertex(m, centre + u * 0.5f + v * 0.5f, normal, {1, 1});
    addVertex(m, centre - u * 0.5f + v * 0.5f, normal, {0, 1});
    addQuad(m, base, base + 1, base + 2, base + 3);
}

// A ring-and-column grid around Y: `rings` + 1 rows of `segments` + 1 vertices (the seam is
// doubled so that the texture wraps once). `at(row)` gives the ring's height, radius and the
// normal's vertical part and radial scale.
struct RingPoint {
    float y;
    float radius;
    float normalY;
    float normalRadial;
    float v;
};

template <class RingAt>
void addLathe(Mesh& m, int segments, int rings, RingAt at) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rings; ++r) {
        RingPoint p = at(r);
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float angle = u * 2.0f * kPi;
            glm::vec3 radial{std::sin(angle), 0.0f, std::cos(angle)};
            glm::vec3 normal = glm::normalize(radial * p.normalRadial + glm::vec3(0, p.normalY, 0));
            addVertex(m, radial * p.radius + glm::vec3(0, p.y, 0), normal, {u, p.v});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // Lower ring a, a+1; upper ring a+row, a+row+1. Angles grow from +Z towards +X, so
            // seen from outside a+1 lies to the right of a.
            addQuad(m, a, a + 1, a + row + 1, a + row);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void addDisc(Mesh& m, int segments, float y, float facing) {
    auto centre = static_cast<std::uint32_t>(m.positions.size());
    glm::vec3 normal{0, facing, 0};
    addVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        float x = std::sin(angle) * 0.5f;
        float z = std::cos(angle) * 0.5f;
        addVertex(m, {x, y, z}, normal, {x + 0.5f, z + 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        auto a = centre + 1 + static_cast<std::uint32_t>(s);
        if (facing > 0) {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        } else {
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        }
    }
}

std::shared_ptr<const Mesh> makeBox() {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    addBoxFace(*m, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    addBoxFace(*m, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    addBoxFace(*m, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    addBoxFace(*m, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    addBoxFace(*m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    addBoxFace(*m, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    return m;
}

std::shared_ptr<const Mesh> makeSphere(int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere" + std::to_string(segments);
    int rings = std::max(2, segments / 2);
    addLathe(*m, segments, rings, [rings](int r) {
        float t = static_cast<float>(r) / static_cast<float>(rings);
        float polar = kPi * (1.0f - t);  // from the south pole up
        float y = std::cos(polar) * 0.5f;
        float radius = std::sin(polar) * 0.5f;
        return RingPoint{y, radius, std::cos(polar), std::sin(polar), t};
    });
    return m;
}

std::shared_ptr<const Mesh> makeCylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder" + std::to_string(segments);
    addLathe(*m, segments, 1, [](int r) {
        float t = static_cast<float>(r);
        return RingPoint{t - 0.5f, 0.5f, 0.0f, 1.0f, t};
    });
    addDisc(*m, segments, 0.5f, 1.0f);
    addDisc(*m, segments, -0.5f, -1.0f);
    return m;
}

std::shared_ptr<const Mesh> makeCapsule(int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Capsule" + std::to_string(segments);
    // Two hemispheres of radius 0.5 whose centres sit at y = -0.5 and +0.5, joined by the
    // straight part between their equators: rows 0..half on the lower cap, half+1.. on the upper.
    int half = std::max(1, segments / 4);
    int rings = 2 * half + 1;
    addLathe(*m, segments, rings, [half, rings](int r) {
        bool upper = r > half;
        int k = upper ? r - 1 : r;  // 0..2*half over both caps
        float polar = kPi * (1.0f - static_cast<float>(k) / static_cast<float>(2 * half));
        float centreY = upper ? 0.5f : -0.5f;
        float y = centreY + std::cos(polar) * 0.5f;
        return RingPoint{y, std::sin(polar) * 0.5f, std::cos(polar), std::sin(polar),
                         static_cast<float>(r) / static_cast<float>(rings)};
    });
    return m;
}

std::shared_ptr<const Mesh> makePlane() {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    addBoxFace(*m, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    for (glm::vec3& p : m->positions) {
        p.y = 0.0f;
    }
    return m;
}

// The same primitive is shared by every caller, so the window uploads it once.
std::shared_ptr<const Mesh> shared(const std::string& key, std::shared_ptr<const Mesh> (*make)(int),
                                   int segments) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    std::scoped_lock lock(mutex);
    std::string id = key + std::to_string(segments);
    auto it = cache.find(id);
    if (it == cache.end()) {
        it = cache.emplace(id, make(segments)).first;
    }
    return it->second;
}

}  // namespace

bool Mesh::hasFlatFaces() const {
    auto normal = [&](std::uint32_t i) {
        return i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        if (glm::dot(normal(a), normal(b)) <= 0.999f || glm::dot(normal(a), normal(c)) <= 0.999f) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<const Mesh> Mesh::box() {
    return shared(
        "box", [](int) { return makeBox(); }, 0);
}

std::shared_ptr<const Mesh> Mesh::sphere(int segments) {
    return shared("sphere", makeSphere, std::max(3, segments));
}

std::shared_ptr<const Mesh> Mesh::cylinder(int segments) {
    return shared("cylinder", makeCylinder, std::max(3, segments));
}

std::shared_ptr<const Mesh> Mesh::capsule(int segments) {
    return shared("capsule", makeCapsule, std::max(4, segments));
}

std::shared_ptr<const Mesh> Mesh::plane() {
    return shared(
        "plane", [](int) { return makePlane(); }, 0);
}

}  // namespace engine
