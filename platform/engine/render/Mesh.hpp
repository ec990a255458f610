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
    // A coarser build of the same shape, drawn instead once the mesh is farther than
    // `distantFrom` metres from the camera, and cast into the shadow map: a crowd far off then
    // costs the renderer a fraction of its triangles. It may have a distant one of its own.
    std::shared_ptr<const Mesh> distant;
    float distantFrom = 0.0f;
    // Drawn into the shadow map in place of the coarsest build: one mesh of a whole model's parts
    // casts the model's shadow in one draw, and its other parts cast none.
    std::shared_ptr<const Mesh> shadowCaster;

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
