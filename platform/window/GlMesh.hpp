#pragma once

#include <glm/glm.hpp>

#include "platform/engine/render/Mesh.hpp"
#include "platform/window/GlFunctions.hpp"
#include "platform/window/GlVertexArray.hpp"

namespace window {

// A mesh uploaded to the GPU: interleaved position, normal, uv and tint with an index buffer.
class GlMesh {
public:
    GlMesh(const GlFunctions& gl, const engine::Mesh& mesh);
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // A sphere around every vertex a triangle uses, in the mesh's own coordinates.
    struct Bounds {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };

    // Takes the new mesh's geometry in place of the old one's, in the same buffers.
    void replace(const engine::Mesh& mesh);
    void draw() const;
    int triangles() const { return indexCount_ / 3; }
    const Bounds& bounds() const { return bounds_; }
    // See engine::Mesh::hasFlatFaces.
    bool flatFaces() const { return flatFaces_; }

private:
    const GlFunctions& gl_;
    GlVertexArray arrays_;
    GLsizei indexCount_ = 0;
    bool flatFaces_ = true;
    Bounds bounds_;
};

}  // namespace window
