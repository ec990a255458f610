#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/window/GlMesh.hpp"
#include "platform/window/GlProgram.hpp"
#include "platform/window/SceneLighting.hpp"
#include "platform/window/TextureCache.hpp"
#include "platform/window/ViewFrustum.hpp"

namespace window {

// Draws the active objects' mesh renderers from the enabled camera with the highest depth: lit by
// the sun and the sky, textured or plain, fading into the fog; opaque ones first from near to far
// (so hidden pixels are not shaded), then the see-through ones from far to near. Objects wholly
// outside the view, and opaque ones wholly lost in the fog, are left out. Without a camera it
// only clears the frame.
class SceneRenderer {
public:
    SceneRenderer(const GlFunctions& gl, TextureCache& textures);

    void render(const engine::Engine& engine, glm::ivec2 drawable, double time);
    SceneLighting& lighting() { return lighting_; }
    int drawnLastFrame() const { return drawn_; }

    // The camera that draws the frame: enabled, active, the highest depth (the first of equals).
    static engine::Camera* activeCamera(const engine::Engine& engine);
    // World to view for a camera looking along its +Z with +X to the right of the screen.
    static glm::mat4 viewMatrix(const engine::Transform& camera);

private:
    struct Draw {
        const engine::MeshRenderer* renderer;
        const GlMesh* mesh;
        glm::mat4 model;
        float distance;
        std::size_t order;  // place in the scene's walk
    };
    struct CachedMesh {
        std::weak_ptr<const engine::Mesh> source;
        std::unique_ptr<GlMesh> gpu;
    };

    struct Uniforms {
        GLint model, viewProjection, normalMatrix, color, texture, worldTile, scroll, sunDirection,
            sunColor, skyAmbient, groundAmbient, eye, fogColor, fogRange;
    };
    struct Program {
        Program(const GlFunctions& gl, bool threeWays);
        GlProgram program;
        Uniforms u;
    };

    void setFrameUniforms(const Program& p, const glm::mat4& viewProjection, glm::vec3 eye,
                          glm::vec4 fog) const;
    void gather(const engine::Engine& engine, const ViewFrustum& view, glm::vec3 eye);
    void drawOne(const Draw& draw, double time);
    const GlMesh& meshFor(const std::shared_ptr<const engine::Mesh>& mesh);
    void pruneMeshes();

    const GlFunctions& gl_;
    TextureCache& textures_;
    Program once_;       // one texture sample per pixel
    Program threeWays_;  // surfaces on round meshes
    const Program* current_ = nullptr;
    SceneLighting lighting_;
    std::unordered_map<const engine::Mesh*, CachedMesh> meshes_;
    std::vector<Draw> opaque_;
    std::vector<Draw> transparent_;
    int drawn_ = 0;
    int framesSincePrune_ = 0;
};

}  // namespace window
