/*
 * Draws the scene's depth as the sun sees it into a square texture, which the lit pass then
 * compares against to find what is in shadow. A frame computes the sun's matrix, passes it to
 * begin, draws each caster and calls end; after that lookup and bind supply the matrix and the
 * texture for shading. begin stores the matrix that lookup builds on, so the two agree only if
 * lookup is called after it.
 */
#include "platform/window/ShadowMap.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "platform/window/SceneShaders.hpp"

namespace window {
namespace {

// The sun's eye stands this far back from the square it lights, far enough that tall palms and
// huts at the edge of the square still lie between it and the ground.
constexpr float kSunDistance = 120.0f;
// Pushes the stored depths back a little, so that a lit surface never shadows itself.
constexpr float kSlopeBias = 2.0f;
// Counted in the smallest depth steps the format can tell apart; it still works on faces square to
// the sun, where the slope term is zero.
constexpr float kConstantBias = 4.0f;

}  // namespace

// Needs a current GL context, and throws if the driver refuses the framebuffer. The size is the
// side of the square in texels.
ShadowMap::ShadowMap(const GlFunctions& gl, int size)
    : gl_(gl),
      size_(size),
      program_(gl, shaders::kDepthVertex, shaders::kDepthFragment),
      model_(program_.uniform("uModel")),
      viewProjection_(program_.uniform("uViewProjection")) {
    gl_.glGenTextures(1, &depth_);
    gl_.glBindTexture(GL_TEXTURE_2D, depth_);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow lookup return the result of a comparison instead of a depth: against
    // a stored 0.55, a point at 0.40 is lit (1) and one at 0.60 is hidden (0).
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.glGenFramebuffers(1, &framebuffer_);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, and desktop GL 3.3 counts a framebuffer as incomplete if it
    // is still set to draw to or read from one.
    const GLenum none = GL_NONE;
    gl_.glDrawBuffers(1, &none);
    gl_.glReadBuffer(GL_NONE);
    const GLenum status = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when a constructor throws, so both objects are deleted by
        // hand; program_ is already built and cleans up after itself.
        gl_.glDeleteFramebuffers(1, &framebuffer_);
        gl_.glDeleteTextures(1, &depth_);
        throw std::runtime_error("the driver cannot draw into a depth texture");
    }
}

ShadowMap::~ShadowMap() {
    gl_.glDeleteFramebuffers(1, &framebuffer_);
    gl_.glDeleteTextures(1, &depth_);
}

// The direction points from the sun towards the scene and must not be zero, since it is
// normalized.
glm::mat4 ShadowMap::sunViewProjection(glm::vec3 focus, glm::vec3 sunDirection,
                                       float radius) const {
    const glm::vec3 sun = glm::normalize(sunDirection);
    // lookAt breaks down when up is parallel to the view, so a sun almost overhead, such as (0,
    // -1, 0), takes Z as up.
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(focus - sun * kSunDistance, focus, up);
    // Snap the square's centre to whole texels in the sun's view.
    const float texel = 2.0f * radius / static_cast<float>(size_);
    glm::vec4 centre = view * glm::vec4(focus, 1.0f);
    const glm::vec2 snapped = glm::floor(glm::vec2(centre) / texel) * texel;
    const glm::mat4 shift =
        glm::translate(glm::mat4(1.0f), glm::vec3(glm::vec2(centre) - snapped, 0.0f));
    // Sunlight is treated as parallel, hence a box and no perspective. Its depth runs from 1 to
    // 240 with the focus at 120, so it reaches about equally far before and behind the focus.
    const glm::mat4 projection =
        glm::ortho(-radius, radius, -radius, radius, 1.0f, kSunDistance * 2.0f);
    return projection * shift * view;
}

void ShadowMap::begin(const glm::mat4& sunViewProjection) {
    sunViewProjection_ = sunViewProjection;
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask: with depth writes left off by an earlier pass, the old depths
    // would stay.
    gl_.glDepthMask(GL_TRUE);
    gl_.glClear(GL_DEPTH_BUFFER_BIT);
    gl_.glEnable(GL_DEPTH_TEST);
    // Thin parts (leaves, sails) are single faces: both sides cast.
    gl_.glDisable(GL_CULL_FACE);
    gl_.glEnable(GL_POLYGON_OFFSET_FILL);
    gl_.glPolygonOffset(kSlopeBias, kConstantBias);
    // Must come before the uniform calls here and in draw, which act on the program in use.
    program_.use();
    gl_.glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(sunViewProjection_));
}

// Only valid between begin and end, while the depth program and the framebuffer are bound.
void ShadowMap::draw(const GlMesh& mesh, const glm::mat4& model) const {
    gl_.glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    mesh.draw();
}

// Takes the window's size in pixels to restore the viewport. Depth testing stays on and face
// culling off, as begin set them, so the next pass must choose its own.
void ShadowMap::end(glm::ivec2 drawable) const {
    gl_.glDisable(GL_POLYGON_OFFSET_FILL);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.glViewport(0, 0, drawable.x, drawable.y);
}

// Takes world positions to texture coordinates and depth. Clip space runs from -1 to 1 and is
// halved first, then moved by 0.5, so -1 becomes 0 and 1 stays 1. The projection is orthographic,
// so the shader needs no divide by w.
glm::mat4 ShadowMap::lookup() const {
    const glm::mat4 toUnit = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toUnit * sunViewProjection_;
}

void ShadowMap::bind(int unit) const {
    gl_.glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    gl_.glBindTexture(GL_TEXTURE_2D, depth_);
    // Leaves unit 0 active, so that later texture binds do not replace the shadow map on its own
    // unit.
    gl_.glActiveTexture(GL_TEXTURE0);
}

}  // namespace window
