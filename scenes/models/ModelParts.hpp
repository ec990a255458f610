#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Object.hpp"
#include "platform/engine/render/MeshRenderer.hpp"

namespace models {

// A model's parts are children of its root, one per material, placed where the root stands, so
// that the mesh's own coordinates are the model's.
engine::MeshRenderer& addPart(engine::Object& root, std::string name,
                              std::shared_ptr<const engine::Mesh> mesh, glm::vec4 color,
                              std::string texture = {});

// The same for the part an animation poses and a skin re-textures (a body).
engine::SkinnedMeshRenderer& addSkinnedPart(engine::Object& root, std::string name,
                                            std::shared_ptr<const engine::Mesh> mesh,
                                            glm::vec4 color, std::string texture = {});

}  // namespace models
