/*
 * Makes one coloured, optionally textured part of a model as a new child object of the root. The
 * two public functions differ just in the renderer type they hand to the shared template. Both
 * return that renderer, so a caller can adjust it afterwards, as buildPerson does when it turns
 * castShadows off.
 */
#include "scenes/models/ModelParts.hpp"

#include "platform/engine/Engine.hpp"

namespace models {
namespace {

template <class Renderer>
Renderer& part(engine::Object& root, std::string name, std::shared_ptr<const engine::Mesh> mesh,
               glm::vec4 color, std::string texture) {
    engine::Object& child = root.engine().createObject(std::move(name), &root);
    auto& renderer = child.addComponent<Renderer>();
    // The pointer is moved, not the geometry: parts made from one cached mesh share it, while
    // colour and texture belong to each renderer.
    renderer.mesh = std::move(mesh);
    renderer.material.color = color;
    renderer.material.mainTexture = std::move(texture);
    return renderer;
}

}  // namespace

engine::MeshRenderer& addPart(engine::Object& root, std::string name,
                              std::shared_ptr<const engine::Mesh> mesh, glm::vec4 color,
                              std::string texture) {
    return part<engine::MeshRenderer>(root, std::move(name), std::move(mesh), color,
                                      std::move(texture));
}

engine::SkinnedMeshRenderer& addSkinnedPart(engine::Object& root, std::string name,
                                            std::shared_ptr<const engine::Mesh> mesh,
                                            glm::vec4 color, std::string texture) {
    return part<engine::SkinnedMeshRenderer>(root, std::move(name), std::move(mesh), color,
                                             std::move(texture));
}

}  // namespace models
