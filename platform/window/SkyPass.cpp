/*
 * Draws the sky as a single triangle that needs no vertex data, testing against the depths already
 * drawn but writing none. The constructor looks the uniforms up once, and draw() uploads them from
 * the lighting and camera on each call. It finishes by setting depth writes on and the test to
 * GL_LESS, whatever they were before.
 */
#include "platform/window/SkyPass.hpp"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/window/GlTexture.hpp"
#include "platform/window/SceneShaders.hpp"

namespace window {

SkyPass::SkyPass(const GlFunctions& gl)
    : gl_(gl), program_(gl, shaders::kSkyVertex, shaders::kSkyFragment) {
    // The values fill Uniforms by position, so this order must match its declaration; all are
    // GLint, and a swap would still compile.
    u_ = {program_.uniform("uInverseViewProjection"),
          program_.uniform("uEye"),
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

void SkyPass::draw(const glm::mat4& viewProjection, glm::vec3 eye, const SceneLighting& lighting,
                   const GlTexture& clouds, double time) const {
    program_.use();
    const glm::mat4 inverse = glm::inverse(viewProjection);
    gl_.glUniformMatrix4fv(u_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    gl_.glUniform3f(u_.eye, eye.x, eye.y, eye.z);
    const glm::vec3 h = lighting.skyHorizon;
    const glm::vec3 z = lighting.skyZenith;
    gl_.glUniform3f(u_.horizon, h.r, h.g, h.b);
    gl_.glUniform3f(u_.zenith, z.r, z.g, z.b);
    const glm::vec3 sun = glm::normalize(lighting.sunDirection);
    gl_.glUniform3f(u_.sunDirection, sun.x, sun.y, sun.z);
    gl_.glUniform3f(u_.sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
    // Reduced while still a double: a long running time narrowed to float first would lose the
    // fraction that moves the clouds.
    const auto drift = static_cast<float>(std::fmod(time * lighting.cloudDrift, 1.0));
    gl_.glUniform2f(u_.cloudDrift, drift, drift * 0.3f);
    gl_.glUniform1i(u_.clouds, 0);
    clouds.bind(0);
    // GL_LEQUAL also passes fragments whose depth equals the stored one, which GL_LESS rejects.
    gl_.glDepthFunc(GL_LEQUAL);
    gl_.glDepthMask(GL_FALSE);
    // A core profile context refuses to draw without a bound vertex array, even one with no
    // attributes.
    gl_.glBindVertexArray(emptyVertices_);
    gl_.glDrawArrays(GL_TRIANGLES, 0, 3);
    gl_.glDepthMask(GL_TRUE);
    gl_.glDepthFunc(GL_LESS);
}

}  // namespace window
