/*
 * Carries one ray or sphere cast hit by value.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // Not owned here; null until a query fills it.
    Collider* collider = nullptr;
};

}  // namespace engine
