#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.hpp"

// The few ways the scene props turn and move, in degrees as the designers set them.
namespace levelplay {

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Turns about one of the transform's own axes.
inline void rotateSelf(engine::Transform& t, glm::vec3 localAxis, float degrees) {
    t.setRotation(t.rotation() * glm::angleAxis(glm::radians(degrees), localAxis));
}

// Turns about a world axis through the transform's own position.
inline void rotateWorld(engine::Transform& t, glm::vec3 worldAxis, float degrees) {
    t.setRotation(glm::angleAxis(glm::radians(degrees), worldAxis) * t.rotation());
}

// Swings the transform about a world axis through `point`: position and facing both turn.
inline void rotateAround(engine::Transform& t, glm::vec3 point, glm::vec3 worldAxis,
                         float degrees) {
    glm::quat turn = glm::angleAxis(glm::radians(degrees), worldAxis);
    t.setPosition(point + turn * (t.position() - point));
    t.setRotation(turn * t.rotation());
}

// Euler angles in degrees applied as the designers expect: about Z first, then X, then Y.
inline glm::quat eulerDegrees(glm::vec3 degrees) {
    return glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
}

// Faces +Z towards `point`; nothing happens when the point is where the transform stands.
inline void lookAt(engine::Transform& t, glm::vec3 point) {
    glm::vec3 dir = point - t.position();
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    dir = glm::normalize(dir);
    glm::vec3 up = std::abs(glm::dot(dir, kWorldUp)) > 0.9999f ? glm::vec3(0, 0, 1) : kWorldUp;
    t.setRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace levelplay
