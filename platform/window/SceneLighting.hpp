#pragma once

#include <glm/glm.hpp>

namespace window {

// The sun, the sky's ambient light and the haze over the distance. The fog takes the camera's
// clear colour so that far objects melt into the sky.
struct SceneLighting {
    glm::vec3 sunDirection{-0.35f, -1.0f, 0.45f};  // the way the light travels
    glm::vec3 sunColor{0.78f, 0.75f, 0.68f};
    glm::vec3 skyAmbient{0.36f, 0.40f, 0.47f};
    glm::vec3 groundAmbient{0.22f, 0.20f, 0.17f};
    float fogStart = 60.0f;  // metres from the camera
    float fogEnd = 260.0f;
    float surfaceTile = 4.0f;  // metres per repeat of a ground or building surface
};

}  // namespace window
