#include "platform/window/SkyPass.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/window/GlTexture.hpp"
#include "platform/window/SceneShaders.hpp"

namespace window {

SkyPass::SkyPass(const GlFunctions& gl)
    : gl_(gl), program_(gl, shaders::kSkyVertex, shaders::kSkyFragment) {
    u_ = {program_.uniform("uInverseViewProjection"),
          program_.uniform("uEye"),
          program_.uniform("uBottom"),
          program_.uniform("uHorizon"),
          program_.uniform("uZenith"),
          program_.uniform("uSunDirection"),
          program_.uniform("uSunColor"),
          program_.uniform("uCloudDrift"),
          program_.uniform("uClouds")};
    gl_.glGenVertexArrays(1, &emptyVertices_);
}

SkyPass::~SkyPass() {
    gl_.glDeleteVertexArrays(1, &emptyVertices_);
}

// A pixel's ray rises where the far plane's point behind it stands above the eye. That point is
// M * (x, y, 1, 1) in homogeneous form, so "above" is the sign of far.y - eye.y * far.w: a linear
// function a*x + b*y + c of the screen position, and the horizon is the line where it is zero.
// The band starts where that line is lowest at the screen's left or right edge, less a margin of
// 0.01 (about 4 pixels at 720 lines) for the rounding of the matrix.
float SkyPass::horizonCut(const glm::mat4& inverseViewProjection, glm::vec3 eye) {
    constexpr float kMargin = 0.01f;
    const glm::vec4 row(inverseViewProjection[0][1] - eye.y * inverseViewProjection[0][3],
                        inverseViewProjection[1][1] - eye.y * inverseViewProjection[1][3],
                        inverseViewProjection[2][1] - eye.y * inverseViewProjection[2][3],
                        inverseViewProjection[3][1] - eye.y * inverseViewProjection[3][3]);
    const glm::vec4 centreFar = inverseViewProjection * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // Where the far point's w turns negative the sign flips with it.
    const float sign = centreFar.w < 0.0f ? -1.0f : 1.0f;
    const float a = row.x * sign;
    const float b = row.y * sign;
    const float c = (row.z + row.w) * sign;
    // Rising only upwards on the screen, and steeply enough to be told from a tilted horizon.
    if (b <= 1e-6f * (std::abs(a) + std::abs(c))) {
        return -1.0f;
    }
    const float atLeft = (a - c) / b;  // where a*x + b*y + c = 0 at x = -1
    const float atRight = (-a - c) / b;
    return std::max(std::min(atLeft, atRight) - kMargin, -1.0f);
}

void SkyPass::draw(const glm::mat4& viewProjection, glm::vec3 eye, const SceneLighting& lighting,
                   const GlTexture& clouds, double time) const {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const float bottom = horizonCut(inverse, eye);
    if (bottom >= 1.0f) {
        return;  // looking down: the horizon is above the screen
    }
    program_.use();
    gl_.glUniformMatrix4fv(u_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    gl_.glUniform3f(u_.eye, eye.x, eye.y, eye.z);
    gl_.glUniform1f(u_.bottom, bottom);
    const glm::vec3 h = lighting.skyHorizon;
    const glm::vec3 z = lighting.skyZenith;
    gl_.glUniform3f(u_.horizon, h.r, h.g, h.b);
    gl_.glUniform3f(u_.zenith, z.r, z.g, z.b);
    const glm::vec3 sun = glm::normalize(lighting.sunDirection);
    gl_.glUniform3f(u_.sunDirection, sun.x, sun.y, sun.z);
    gl_.glUniform3f(u_.sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
    const auto drift = static_cast<float>(std::fmod(time * lighting.cloudDrift, 1.0));
    gl_.glUniform2f(u_.cloudDrift, drift, drift * 0.3f);
    gl_.glUniform1i(u_.clouds, 0);
    clouds.bind(0);
    gl_.glDepthFunc(GL_LEQUAL);
    gl_.glDepthMask(GL_FALSE);
    gl_.glBindVertexArray(emptyVertices_);
    gl_.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl_.glDepthMask(GL_TRUE);
    gl_.glDepthFunc(GL_LESS);
}

}  // namespace window
