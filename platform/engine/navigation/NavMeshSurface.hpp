#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"

namespace engine {

// Marks a walkable area for the navigation mesh: the top of a box of `size` centred at its
// object (a plane when size.y is 0). Enabling or disabling one asks the mesh to rebuild.
class NavMeshSurface : public Behaviour {
public:
    glm::vec3 size{10.0f, 0.0f, 10.0f};

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
