#pragma once

#include <glm/glm.hpp>

namespace window {

// The sun, the sky and the haze over the distance: a warm afternoon sun, a blue sky fading to a
// pale horizon, and fog in the horizon's colour so that far objects melt into the sky.
struct SceneLighting {
    glm::vec3 sunDirection{0.6f, -0.75f, 0.4f};  // the way the light travels
    glm::vec3 sunColor{0.95f, 0.82f, 0.62f};
    glm::vec3 skyAmbient{0.38f, 0.45f, 0.56f};
    glm::vec3 groundAmbient{0.30f, 0.25f, 0.18f};
    glm::vec3 skyZenith{0.25f, 0.50f, 0.85f};
    glm::vec3 skyHorizon{0.78f, 0.85f, 0.90f};  // and the fog's colour
    float fogStart = 60.0f;                     // metres from the camera
    float fogEnd = 260.0f;
    float cloudDrift = 0.004f;  // cloud texture repeats per second
    float surfaceTile = 4.0f;   // metres per repeat of a ground or building surface
    // Sun shadows: the square round the camera they cover (half its side, metres), how dark a
    // shadowed surface gets (0 none, 1 no sunlight at all), and the map's texels a side.
    float shadowRadius = 36.0f;
    float shadowStrength = 0.75f;
    int shadowMapSize = 1024;
    // Blob shadows, where there are no sun shadows: how dark the spot under an actor is.
    float blobDarkness = 0.6f;
};

}  // namespace window
