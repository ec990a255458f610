#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"

namespace engine {

// A view of the scene from its object's transform, looking along +Z. The enabled camera with the
// highest depth draws the frame.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    int depth = 0;
    glm::vec4 clearColor{0.53f, 0.75f, 0.92f, 1.0f};
    // Draws the sky behind the scene (and fogs the distance into its horizon) instead of a plain
    // clearColor background.
    bool sky = false;
};

}  // namespace engine
