#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/render/Mesh.hpp"

namespace engine {

struct Material {
    static constexpr std::size_t kTints = 3;

    glm::vec4 color{1.0f};
    // Multiplied into the colour of the vertices that name them (see Mesh::tints).
    std::array<glm::vec4, kTints> tints{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    // A texture by resource name (generated skins, sand, water); empty for plain colour.
    std::string mainTexture;

    bool operator==(const Material&) const = default;
};

// Draws a mesh with the object's transform. Headless runs keep the data and draw nothing.
class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    bool castShadows = true;
};

// The renderer of an animated model (the predator, people): the animation controller's state
// poses it.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace engine
