#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"

namespace engine {

// A box (centred at its object, turned with its yaw) carved out of the navigation mesh at the
// next build. Enabling or disabling one asks the mesh to rebuild.
class NavMeshObstacle : public Behaviour {
public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
