#pragma once

#include <glm/glm.hpp>

namespace engine {

// The solid a collider stands for, in its object's space before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // boxes
    float radius = 0.5f;          // spheres and capsules
    float height = 2.0f;          // capsules: the whole height along Y, caps included

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
