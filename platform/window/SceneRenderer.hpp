#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/render/BlobShadow.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/window/GlMesh.hpp"
#include "platform/window/GlProgram.hpp"
#include "platform/window/SceneLighting.hpp"
#include "platform/window/ShadowMap.hpp"
#include "platform/window/SkyPass.hpp"
#include "platform/window/StillScenery.hpp"
#include "platform/window/TextureCache.hpp"
#include "platform/window/ViewFrustum.hpp"

namespace window {

// Draws the active objects' mesh renderers from the enabled camera with the highest depth: lit by
// the sun and the sky, textured or plain, fading into the fog; opaque ones first from near to far
// (so hidden pixels are not shaded), then the sky where nothing was drawn, then the see-through
// ones from far to near. Objects wholly outside the view, and opaque ones wholly lost in the fog,
// are left out, and meshes with coarser builds are drawn from them far off. On high quality the
// sun casts shadows through a shadow map round the camera; on low quality actors with a
// BlobShadow get a soft spot on the ground instead, and the coarser builds take over nearer.
// Opaque renderers that stand still are drawn in batches (see StillScenery).
// Without a camera it only clears the frame.
class SceneRenderer {
public:
    using Quality = engine::PlayerOptions::Quality;

    SceneRenderer(const GlFunctions& gl, TextureCache& textures);

    // A frame in two halves. prepare() reads the game: what is in view and how it is drawn; it
    // may make GPU copies of meshes and textures but draws nothing, so it can run while the
    // last frame is still being drawn. draw() then draws what it found, into a frame that is
    // no longer on its way to the screen. The game must not change in between.
    void prepare(const engine::Engine& engine, glm::ivec2 drawable);
    void draw(double time);
    // Hands what was drawn so far to a software rasteriser's threads (see SceneRenderer.cpp).
    void handOver() const;
    SceneLighting& lighting() { return lighting_; }
    Quality quality() const { return quality_; }
    void setQuality(Quality quality) { quality_ = quality; }
    int drawnLastFrame() const { return drawn_; }
    // Triangles submitted in the last frame, for the view and for the shadow map.
    int trianglesLastFrame() const { return triangles_; }
    int shadowTrianglesLastFrame() const { return shadowTriangles_; }
    // Meshes drawn into the shadow map, and blob shadows drawn (all in one draw), in the last
    // frame.
    int shadowCastersLastFrame() const { return static_cast<int>(casters_.size()); }
    int blobsLastFrame() const { return blobs_; }
    const StillScenery& stillScenery() const { return still_; }
    // Meshes with a copy on the GPU.
    std::size_t uploadedMeshes() const { return meshes_.size(); }

    // The camera that draws the frame: enabled, active, the highest depth (the first of equals).
    static engine::Camera* activeCamera(const engine::Engine& engine);
    // World to view for a camera looking along its +Z with +X to the right of the screen.
    static glm::mat4 viewMatrix(const engine::Transform& camera);

private:
    struct Draw {
        const engine::Material* material;
        const GlMesh* mesh;
        glm::mat4 model;
        float distance;
        std::size_t order;  // place in the scene's walk
    };
    struct Caster {
        const GlMesh* mesh;
        glm::mat4 model;
    };
    struct CachedMesh {
        std::weak_ptr<const engine::Mesh> source;
        std::unique_ptr<GlMesh> gpu;
    };

    struct Uniforms {
        GLint model, viewProjection, normalMatrix, color, texture, worldTile, scroll, sunDirection,
            sunColor, skyAmbient, groundAmbient, fog, fogColor, shadowMatrix, shadowMap,
            shadowStrength, tints;
    };
    struct Program {
        Program(const GlFunctions& gl, bool threeWays, bool sunShadows);
        GlProgram program;
        Uniforms u;
    };
    struct Programs {
        Programs(const GlFunctions& gl, bool sunShadows)
            : once(gl, false, sunShadows), threeWays(gl, true, sunShadows) {}
        Program once;       // one texture sample per pixel
        Program threeWays;  // surfaces on round meshes
    };
    // What the frame's walk over the objects needs to know.
    struct View {
        ViewFrustum frustum;
        glm::vec3 eye;
        glm::vec3 forward;       // the camera's, along which the fog measures depth
        const ViewFrustum* sun;  // null: no shadow map this frame
        bool blobs;
        float buildStretch;  // distances are stretched by this when a mesh's build is picked
    };

    // What prepare() found for draw().
    struct Frame {
        glm::ivec2 drawable{0};
        glm::vec3 fog{0.0f};
        glm::mat4 viewProjection{1.0f};
        glm::mat4 sun{1.0f};
        bool sky = false;
        std::optional<ViewFrustum> sunView;  // exactly when the frame has the shadow map
        std::optional<View> view;  // none: no camera, or nothing to draw into; only cleared
    };

    const Programs& programsFor(bool sunShadows);
    bool shadowsOn();
    glm::mat4 sunViewProjection(const engine::Transform& camera) const;
    void drawShadowMap(glm::ivec2 drawable);
    void setFrameUniforms(const Program& p, const glm::mat4& viewProjection, const View& view,
                          glm::vec3 fog, bool shadows) const;
    void gather(const engine::Engine& engine, const View& view);
    void gatherRenderer(const engine::MeshRenderer& r, const View& view, std::size_t order);
    void gatherStill(const View& view);
    float foggedFrom() const;
    bool lostInFog(const View& view, glm::vec3 centre, float radius) const;
    void gatherBlob(const engine::BlobShadow& blob, const View& view);
    void addBlobSpots();
    void uploadBlobSpots();
    void drawSky(const glm::mat4& viewProjection, glm::vec3 eye, double time);
    bool isWater(const engine::Material& material);
    void drawOne(const Draw& draw, double time);
    const GlMesh& meshFor(const std::shared_ptr<const engine::Mesh>& mesh);
    void pruneMeshes();

    const GlFunctions& gl_;
    TextureCache& textures_;
    // With and without the sun's shadow map; `lit_` is this frame's.
    std::unique_ptr<Programs> shadowed_;
    std::unique_ptr<Programs> unshadowed_;
    const Programs* lit_ = nullptr;
    const Program* current_ = nullptr;
    // Made when first needed: a menu without sky or shadows compiles neither.
    std::unique_ptr<ShadowMap> shadowMap_;
    bool shadowMapFailed_ = false;
    std::unique_ptr<SkyPass> sky_;
    SceneLighting lighting_;
    Quality quality_ = Quality::High;
    engine::Material blobLook_;
    std::shared_ptr<const engine::Mesh> blobMesh_;
    engine::Mesh blobSpots_;  // this frame's spots, in world coordinates
    std::unique_ptr<GlMesh> blobSpotsGpu_;
    std::unordered_map<const engine::Mesh*, CachedMesh> meshes_;
    std::vector<Draw> opaque_;
    std::vector<Draw> transparent_;
    std::vector<Caster> casters_;
    Frame frame_;
    StillScenery still_;
    int drawn_ = 0;
    int triangles_ = 0;
    int shadowTriangles_ = 0;
    int blobs_ = 0;
    int framesSincePrune_ = 0;
    std::uint64_t prunedAtRebuild_ = 0;
    const bool handsOver_;
};

}  // namespace window
