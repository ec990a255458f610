/*
 * Measures models by walking their object tree and growing a box over every mesh vertex, with each
 * mesh first moved into the root's frame.
 */
#include "scenes/models/Bounds.hpp"

#include "platform/engine/render/MeshRenderer.hpp"

namespace models {
namespace {

// World matrices already include the parents, so the same toRoot serves at every depth.
void gather(const engine::Object& object, const glm::mat4& toRoot, Bounds& bounds) {
    for (const auto* renderer : object.getComponents<engine::MeshRenderer>()) {
        if (renderer->mesh) {
            bounds.include(
                Bounds::ofMesh(*renderer->mesh, toRoot * object.transform().worldMatrix()));
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        gather(child->object(), toRoot, bounds);
    }
}

}  // namespace

void Bounds::include(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::include(const Bounds& other) {
    // An empty box holds the extreme float limits as its corners; including those would stretch
    // this box without end.
    if (!other.empty()) {
        include(other.min);
        include(other.max);
    }
}

Bounds Bounds::ofMesh(const engine::Mesh& mesh, const glm::mat4& placement) {
    Bounds bounds;
    for (glm::vec3 p : mesh.positions) {
        bounds.include(glm::vec3(placement * glm::vec4(p, 1.0f)));
    }
    return bounds;
}

Bounds Bounds::ofModel(const engine::Object& root) {
    Bounds bounds;
    // Undoing the root's world matrix makes the result independent of where the root stands, how
    // it is turned and how it is scaled.
    gather(root, glm::inverse(root.transform().worldMatrix()), bounds);
    return bounds;
}

}  // namespace models
