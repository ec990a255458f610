/*
 * Packs an engine mesh into one interleaved vertex buffer and a filtered index list on the GPU,
 * and draws them. The constructor sets up the attribute layout and leaves the filling to replace,
 * which can run again later to swap the contents in the same buffers. Index count and bounds both
 * come from the triangles that were kept, so they agree with what draw puts on the screen.
 */
#include "platform/window/GlMesh.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace window {
namespace {

constexpr int kFloatsPerVertex = 9;  // position, normal, uv, tint

// The box's centre and the farthest used vertex from it: not the tightest sphere, but a safe one.
GlMesh::Bounds boundsOf(const engine::Mesh& mesh, const std::vector<std::uint32_t>& indices) {
    if (indices.empty()) {
        return {};
    }
    glm::vec3 low = mesh.positions[indices.front()];
    glm::vec3 high = low;
    for (std::uint32_t i : indices) {
        low = glm::min(low, mesh.positions[i]);
        high = glm::max(high, mesh.positions[i]);
    }
    // Corners (0,0,0), (2,0,0) and (0,2,0) give centre (1,1,0) and radius about 1.41.
    GlMesh::Bounds bounds{(low + high) * 0.5f, 0.0f};
    for (std::uint32_t i : indices) {
        bounds.radius = std::max(bounds.radius, glm::distance(bounds.centre, mesh.positions[i]));
    }
    return bounds;
}

}  // namespace

GlMesh::GlMesh(const GlFunctions& gl, const engine::Mesh& mesh)
    : gl_(gl), arrays_(gl, {3, 3, 2, 1}) {  // position, normal, uv, tint
    gl_.glBindVertexArray(0);
    replace(mesh);
}

void GlMesh::replace(const engine::Mesh& mesh) {
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // Attribute arrays may be shorter than the positions: the rest get an upward normal, zero
        // uv and zero tint.
        glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
        const float tint = i < mesh.tints.size() ? static_cast<float>(mesh.tints[i]) : 0.0f;
        const glm::vec3& p = mesh.positions[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, tint});
    }
    // Indices that point past the vertices would read outside the buffer: leave them out.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Leftover indices that make no full triangle are dropped: of seven, the last is ignored.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (mesh.indices[t] < mesh.positions.size() &&
            mesh.indices[t + 1] < mesh.positions.size() &&
            mesh.indices[t + 2] < mesh.positions.size()) {
            indices.insert(indices.end(),
                           {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
        }
    }
    indexCount_ = static_cast<GLsizei>(indices.size());
    bounds_ = boundsOf(mesh, indices);
    flatFaces_ = mesh.hasFlatFaces();

    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so it must
    // be bound before the index upload, while the vertex buffer is bound by hand.
    gl_.glBindVertexArray(arrays_.vao());
    gl_.glBindBuffer(GL_ARRAY_BUFFER, arrays_.vertices());
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
    gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    gl_.glBindVertexArray(0);
}

void GlMesh::draw() const {
    gl_.glBindVertexArray(arrays_.vao());
    gl_.glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace window
