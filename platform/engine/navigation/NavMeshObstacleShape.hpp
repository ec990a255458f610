#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

// A box carved out of the walkable area: its four footprint corners (world XZ, any order
// around the box) and its vertical extent.
struct NavMeshObstacleShape {
    std::array<glm::vec3, 4> corners{};
    float minY = 0.0f;
    float maxY = 0.0f;

    static NavMeshObstacleShape box(glm::vec3 centre, glm::vec3 size, float yawRadians = 0.0f);
};

}  // namespace engine
