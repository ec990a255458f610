#pragma once

#include <glm/glm.hpp>

#include "platform/window/GlFunctions.hpp"
#include "platform/window/GlProgram.hpp"
#include "platform/window/SceneLighting.hpp"

namespace window {

class GlTexture;

// The sky behind the scene: a gradient from the horizon (the fog's colour) to the zenith, a
// glow round the sun and drifting clouds. Drawn after the opaque objects, where the depth buffer
// is still clear, so its pixels are shaded once and only where they show; and only above the
// horizon, since below it the ground, the sea and the fog's clear colour stand.
class SkyPass {
public:
    // The texture its clouds are drawn from.
    static constexpr const char* kCloudTexture = "Clouds";

    explicit SkyPass(const GlFunctions& gl);
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    ~SkyPass();

    void draw(const glm::mat4& viewProjection, glm::vec3 eye, const SceneLighting& lighting,
              const GlTexture& clouds, double time) const;

    // The screen height (-1 at the bottom, 1 at the top) below which no pixel's ray rises above
    // the horizon, for the camera of `inverseViewProjection` at `eye`: -1 when the horizon is
    // below the screen or tilted or turned over too far to tell, 1 or more when it is above it.
    static float horizonCut(const glm::mat4& inverseViewProjection, glm::vec3 eye);

private:
    struct Uniforms {
        GLint inverseViewProjection, eye, bottom, horizon, zenith, sunDirection, sunColor,
            cloudDrift, clouds;
    };

    const GlFunctions& gl_;
    GlProgram program_;
    Uniforms u_;
    GLuint emptyVertices_ = 0;  // the band's corners come from the vertex index
};

}  // namespace window
