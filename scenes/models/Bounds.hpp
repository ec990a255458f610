#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "platform/engine/Object.hpp"
#include "platform/engine/render/Mesh.hpp"

namespace models {

// An axis-aligned box around geometry; empty until something is included.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
    void include(glm::vec3 point);
    void include(const Bounds& other);

    // The mesh's vertices moved by `placement`.
    static Bounds ofMesh(const engine::Mesh& mesh, const glm::mat4& placement = glm::mat4(1.0f));
    // Every mesh drawn under `root` (the root included), in the root's own frame.
    static Bounds ofModel(const engine::Object& root);
};

}  // namespace models
