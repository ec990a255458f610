#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangle geometry made in code. Shared between renderers; the window uploads it once.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    // Which of the material's tints colours each vertex (none: the first for all), so that a
    // model of several colours, a person's shirt, trousers and skin, is one mesh and one draw.
    std::vector<std::uint8_t> tints;
    // A coarser build of the same shape, drawn instead once the mesh is farther than
    // `distantFrom` metres from the camera, and cast into the shadow map: a crowd far off then
    // costs the renderer a fraction of its triangles. It may have a distant one of its own.
    std::shared_ptr<const Mesh> distant;
    float distantFrom = 0.0f;

    // Whether every triangle is flat shaded (its corners share one normal), as boxes and planes
    // are: such faces can take a texture projected along their one axis. Triangles whose
    // indices point past the vertices are not drawn and do not count.
    bool hasFlatFaces() const;

    // Unit primitives centred on the origin (a box of size 1, a sphere of diameter 1, ...).
    // The cylinder is 1 across and 1 high; the capsule 1 across and 2 high, as a default capsule
    // collider. Each call with the same segments returns the same shared mesh.
    static std::shared_ptr<const Mesh> box();
    static std::shared_ptr<const Mesh> sphere(int segments = 16);
    static std::shared_ptr<const Mesh> cylinder(int segments = 16);
    static std::shared_ptr<const Mesh> capsule(int segments = 16);
    static std::shared_ptr<const Mesh> plane();  // 1x1 in XZ, facing +Y
};

}  // namespace engine
