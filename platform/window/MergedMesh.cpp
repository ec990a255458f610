/*
 * Bakes placed meshes into one world-space mesh, level by level down their chains of distant
 * builds, and works out spheres around placed meshes. Merging recurses through appendPlaced for
 * each level, relying on the parts having matching chains, which buildsAlike checks.
 */
#include "platform/window/MergedMesh.hpp"

#include <algorithm>
#include <cstdint>

namespace window {

float largestScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

void appendPlaced(engine::Mesh& into, const PlacedMesh& part) {
    const engine::Mesh& from = *part.mesh;
    // Taken before any vertex is added: with 100 vertices already in place, the part's index 2
    // becomes 102.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(part.model)));
    for (std::size_t i = 0; i < from.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(part.model * glm::vec4(from.positions[i], 1.0f)));
        const glm::vec3 n = turn * (i < from.normals.size() ? from.normals[i] : glm::vec3(0, 1, 0));
        // A zero normal stays zero, since normalizing it would divide by zero.
        into.normals.push_back(glm::dot(n, n) > 0.0f ? glm::normalize(n) : n);
        into.uvs.push_back(i < from.uvs.size() ? from.uvs[i] : glm::vec2(0.0f));
        into.tints.push_back(i < from.tints.size() ? from.tints[i] : std::uint8_t{0});
    }
    const std::size_t count = from.positions.size();
    // An incomplete triangle at the end of the indices is dropped.
    for (std::size_t t = 0; t + 2 < from.indices.size(); t += 3) {
        const std::uint32_t a = from.indices[t], b = from.indices[t + 1], c = from.indices[t + 2];
        if (a < count && b < count && c < count) {
            into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
        }
    }
}

Sphere worldSphere(const PlacedMesh& placed) {
    const std::vector<glm::vec3>& points = placed.mesh->positions;
    if (points.empty()) {
        // Without vertices, the sphere is a point at the mesh's world position.
        return {glm::vec3(placed.model[3]), 0.0f};
    }
    glm::vec3 low = points.front();
    glm::vec3 high = low;
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    float radius = 0.0f;
    for (const glm::vec3& p : points) {
        radius = std::max(radius, glm::distance(centre, p));
    }
    return {glm::vec3(placed.model * glm::vec4(centre, 1.0f)), radius * largestScale(placed.model)};
}

Sphere enclosing(const Sphere& a, const Sphere& b) {
    const float apart = glm::distance(a.centre, b.centre);
    if (apart + b.radius <= a.radius) {
        return a;
    }
    if (apart + a.radius <= b.radius) {
        return b;
    }
    // Radii 1 and 2 with centres 4 apart give radius 3.5, centred 2.5 from a towards b: the span
    // from -1 to 6.
    const float radius = (apart + a.radius + b.radius) * 0.5f;
    // apart > 0 here: two spheres at one centre are caught above.
    const glm::vec3 centre = a.centre + (b.centre - a.centre) * ((radius - a.radius) / apart);
    return {centre, radius};
}

std::shared_ptr<const engine::Mesh> mergeBuilds(const std::vector<PlacedMesh>& parts,
                                                const std::string& name) {
    auto merged = std::make_shared<engine::Mesh>();
    merged->name = name;
    for (const PlacedMesh& part : parts) {
        appendPlaced(*merged, part);
    }
    // Only the first part is asked, so every other part needs a distant build too.
    if (!parts.empty() && parts.front().mesh->distant) {
        std::vector<PlacedMesh> coarser;
        coarser.reserve(parts.size());
        for (const PlacedMesh& part : parts) {
            coarser.push_back({part.mesh->distant.get(), part.model});
        }
        merged->distant = mergeBuilds(coarser, name);
        merged->distantFrom = parts.front().mesh->distantFrom;
    }
    return merged;
}

bool buildsAlike(const engine::Mesh& a, const engine::Mesh& b) {
    if (&a == &b) {
        return true;
    }
    // The negations compare whether each has a distant build, not which one it is.
    if (a.hasFlatFaces() != b.hasFlatFaces() || !a.distant != !b.distant) {
        return false;
    }
    return !a.distant || (a.distantFrom == b.distantFrom && buildsAlike(*a.distant, *b.distant));
}

const std::shared_ptr<const engine::Mesh>& coarsestBuild(
    const std::shared_ptr<const engine::Mesh>& mesh) {
    // Walks by pointer to the owning handles, so no reference count changes. The result refers to
    // the caller's handle or one inside its chain, and is valid only while that lives.
    const std::shared_ptr<const engine::Mesh>* pick = &mesh;
    while ((*pick)->distant) {
        pick = &(*pick)->distant;
    }
    return *pick;
}

}  // namespace window
