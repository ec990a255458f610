#pragma once

#include <glm/glm.hpp>

#include "platform/window/GlFunctions.hpp"
#include "platform/window/GlMesh.hpp"
#include "platform/window/GlProgram.hpp"

namespace window {

// The sun's view of a square of the world round the camera, as depths: a fragment farther from
// the sun than the depth stored at its place is in shadow. The square follows the camera in
// whole texels, so that shadow edges stand still while it moves.
class ShadowMap {
public:
    // Throws std::runtime_error when the driver offers no depth framebuffer.
    ShadowMap(const GlFunctions& gl, int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // The sun's view and projection over a square of `radius` metres centred on `focus`, with
    // the centre snapped to the map's texels.
    glm::mat4 sunViewProjection(glm::vec3 focus, glm::vec3 sunDirection, float radius) const;

    // Starts filling the map from `sunViewProjection`: binds its framebuffer and depth program.
    void begin(const glm::mat4& sunViewProjection);
    void draw(const GlMesh& mesh, const glm::mat4& model) const;
    // Back to the window's framebuffer and a viewport of `drawable`.
    void end(glm::ivec2 drawable) const;

    // World to map coordinates (0..1 across, depth 0..1) for the last begin().
    glm::mat4 lookup() const;
    void bind(int unit) const;

private:
    const GlFunctions& gl_;
    int size_;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    GlProgram program_;
    GLint model_;
    GLint viewProjection_;
    glm::mat4 sunViewProjection_{1.0f};
};

}  // namespace window
