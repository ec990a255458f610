#include "platform/window/SceneRenderer.hpp"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/window/MergedMesh.hpp"
#include "platform/window/SceneShaders.hpp"
#include "platform/window/ViewFrustum.hpp"

namespace window {
namespace {

constexpr int kPruneEveryFrames = 600;
// Opaque draws submitted between hand-overs to a software rasteriser (see handOver). Each
// hand-over costs a round of waking its threads: with the still scenery drawn in batches, level
// 25 draws about 120 opaque batches, and one hand-over halfway is about 3% faster than three.
constexpr std::size_t kDrawsPerHandOver = 64;
constexpr int kShadowUnit = 1;
// The low quality takes a mesh's coarser builds this much nearer.
constexpr float kLowBuildStretch = 1.6f;
// Blob shadows lie this far above the ground, clear of its depth.
constexpr float kBlobLift = 0.04f;

bool rasterisesOnCpu(const GlFunctions& gl) {
    const GLubyte* name = gl.glGetString(GL_RENDERER);
    if (name == nullptr) {
        return false;
    }
    const std::string renderer(reinterpret_cast<const char*>(name));
    return std::ranges::any_of(
        std::array{"llvmpipe", "softpipe", "SwiftShader"},
        [&](const char* known) { return renderer.find(known) != std::string::npos; });
}

using MeshRef = std::shared_ptr<const engine::Mesh>;

// The build of a mesh to draw this far from the camera: the full one near, coarser ones beyond.
const MeshRef& buildAt(const MeshRef& mesh, float distance) {
    const MeshRef* pick = &mesh;
    while ((*pick)->distant && distance > (*pick)->distantFrom) {
        pick = &(*pick)->distant;
    }
    return *pick;
}

// An animated model changes its shape every frame, and a see-through one is drawn in its own
// order: neither can be batched.
bool mayStandStill(const engine::MeshRenderer& r) {
    return r.mesh && r.material.color.a >= 1.0f &&
           dynamic_cast<const engine::SkinnedMeshRenderer*>(&r) == nullptr;
}

}  // namespace

SceneRenderer::Program::Program(const GlFunctions& gl, bool threeWays, bool sunShadows)
    : program(gl, shaders::sceneVertex(sunShadows), shaders::sceneFragment(threeWays, sunShadows)) {
    u = {program.uniform("uModel"),         program.uniform("uViewProjection"),
         program.uniform("uNormalMatrix"),  program.uniform("uColor"),
         program.uniform("uTexture"),       program.uniform("uWorldTile"),
         program.uniform("uScroll"),        program.uniform("uSunDirection"),
         program.uniform("uSunColor"),      program.uniform("uSkyAmbient"),
         program.uniform("uGroundAmbient"), program.uniform("uFog"),
         program.uniform("uFogColor"),      program.uniform("uShadowMatrix"),
         program.uniform("uShadowMap"),     program.uniform("uShadowStrength"),
         program.uniform("uTints")};
}

SceneRenderer::SceneRenderer(const GlFunctions& gl, TextureCache& textures)
    : gl_(gl),
      textures_(textures),
      blobMesh_(engine::Mesh::plane()),
      handsOver_(rasterisesOnCpu(gl)) {
    blobLook_.color = glm::vec4(0.0f, 0.0f, 0.0f, lighting_.blobDarkness);
    blobLook_.mainTexture = "SoftSpot";
}

engine::Camera* SceneRenderer::activeCamera(const engine::Engine& engine) {
    engine::Camera* best = nullptr;
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy() || object->removalRequested()) {
            continue;
        }
        for (const auto& component : object->components()) {
            auto* camera = dynamic_cast<engine::Camera*>(component.get());
            if (camera != nullptr && camera->isActiveAndEnabled() &&
                (best == nullptr || camera->depth > best->depth)) {
                best = camera;
            }
        }
    }
    return best;
}

glm::mat4 SceneRenderer::viewMatrix(const engine::Transform& camera) {
    // The game's world has +X to the right of +Z forward (a left-handed frame); GL's eye space is
    // right-handed looking down -Z. Rows: right, up, back.
    glm::quat q = camera.rotation();
    glm::vec3 right = q * glm::vec3(1, 0, 0);
    glm::vec3 up = q * glm::vec3(0, 1, 0);
    glm::vec3 back = -(q * glm::vec3(0, 0, 1));
    glm::vec3 eye = camera.position();
    glm::mat4 view(1.0f);
    for (int c = 0; c < 3; ++c) {
        view[c][0] = right[c];
        view[c][1] = up[c];
        view[c][2] = back[c];
    }
    view[3] = glm::vec4(-glm::dot(right, eye), -glm::dot(up, eye), -glm::dot(back, eye), 1.0f);
    return view;
}

void SceneRenderer::prepare(const engine::Engine& engine, glm::ivec2 drawable) {
    drawn_ = 0;
    triangles_ = 0;
    shadowTriangles_ = 0;
    blobs_ = 0;
    casters_.clear();
    engine::Camera* camera = activeCamera(engine);
    frame_.drawable = drawable;
    frame_.fog = camera == nullptr ? glm::vec3(0.08f, 0.1f, 0.14f)
                 : camera->sky     ? lighting_.skyHorizon
                                   : glm::vec3(camera->clearColor);
    frame_.view.reset();
    if (camera == nullptr || drawable.x <= 0 || drawable.y <= 0) {
        return;
    }
    const engine::Transform& eyeTransform = camera->transform();
    const glm::vec3 eye = eyeTransform.position();
    float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    glm::mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), aspect,
                                            camera->nearPlane, camera->farPlane);
    frame_.viewProjection = projection * viewMatrix(eyeTransform);
    frame_.sky = camera->sky;
    const bool shadows = shadowsOn();
    frame_.sunView.reset();
    if (shadows) {
        frame_.sun = sunViewProjection(eyeTransform);
        frame_.sunView.emplace(frame_.sun);
    }
    frame_.view.emplace(View{ViewFrustum(frame_.viewProjection), eye, eyeTransform.forward(),
                             frame_.sunView ? &*frame_.sunView : nullptr, !shadows,
                             quality_ == Quality::Low ? kLowBuildStretch : 1.0f});
    gather(engine, *frame_.view);
    // A model's parts stand at one point: ties keep the scene's order, so which of two
    // coinciding faces wins does not change as other objects enter or leave the view. (A stable
    // sort would do the same but takes a buffer from the heap every frame.)
    std::ranges::sort(opaque_, [](const Draw& a, const Draw& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    std::ranges::sort(transparent_, [](const Draw& a, const Draw& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

void SceneRenderer::draw(double time) {
    const glm::ivec2 drawable = frame_.drawable;
    gl_.glViewport(0, 0, drawable.x, drawable.y);
    gl_.glClearColor(frame_.fog.r, frame_.fog.g, frame_.fog.b, 1.0f);
    gl_.glDepthMask(GL_TRUE);
    gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame_.view) {
        return;
    }
    const View& view = *frame_.view;
    const bool shadows = frame_.sunView.has_value();
    if (shadows) {
        shadowMap_->begin(frame_.sun);
        drawShadowMap(drawable);
        handOver();
    }
    uploadBlobSpots();

    lit_ = &programsFor(shadows);
    setFrameUniforms(lit_->once, frame_.viewProjection, view, frame_.fog, shadows);
    setFrameUniforms(lit_->threeWays, frame_.viewProjection, view, frame_.fog, shadows);
    current_ = nullptr;

    // The view mirrors the world (see viewMatrix), so outward faces wind clockwise on screen.
    gl_.glEnable(GL_DEPTH_TEST);
    gl_.glEnable(GL_CULL_FACE);
    gl_.glCullFace(GL_BACK);
    gl_.glFrontFace(GL_CW);

    gl_.glDisable(GL_BLEND);
    for (std::size_t i = 0; i < opaque_.size(); ++i) {
        drawOne(opaque_[i], time);
        if ((i + 1) % kDrawsPerHandOver == 0) {
            handOver();
        }
    }
    handOver();
    if (frame_.sky) {
        drawSky(frame_.viewProjection, view.eye, time);
    }
    gl_.glEnable(GL_BLEND);
    gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Draw& d : transparent_) {
        // Water keeps its depth, so where two sheets of it overlap the second is not laid over
        // the first (a darker band and a flickering seam); other see-through things keep none.
        gl_.glDepthMask(isWater(*d.material) ? GL_TRUE : GL_FALSE);
        drawOne(d, time);
    }
    gl_.glDepthMask(GL_TRUE);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glDisable(GL_DEPTH_TEST);
    if (++framesSincePrune_ >= kPruneEveryFrames) {
        pruneMeshes();
    }
}

// A software rasteriser starts filling pixels only when the frame's triangles are flushed to it;
// left alone, that is when the frame is presented, after all of them were submitted. Handing them
// over in slices lets its threads fill one slice while this one submits the next. A phone's tiled
// GPU would reload its tiles for every slice instead, so only rasterisers on the CPU get them.
void SceneRenderer::handOver() const {
    if (handsOver_) {
        gl_.glFlush();
    }
}

// Compiled when a frame first needs them: a game played on one quality never builds the other's.
const SceneRenderer::Programs& SceneRenderer::programsFor(bool sunShadows) {
    std::unique_ptr<Programs>& made = sunShadows ? shadowed_ : unshadowed_;
    if (!made) {
        made = std::make_unique<Programs>(gl_, sunShadows);
    }
    return *made;
}

// Sun shadows on high quality, once the driver has given us a shadow map; a driver that cannot
// draw into a depth texture keeps the blob shadows instead.
bool SceneRenderer::shadowsOn() {
    if (quality_ != Quality::High || shadowMapFailed_) {
        return false;
    }
    if (!shadowMap_) {
        try {
            shadowMap_ = std::make_unique<ShadowMap>(gl_, lighting_.shadowMapSize);
        } catch (const std::runtime_error&) {
            shadowMapFailed_ = true;
            return false;
        }
    }
    return true;
}

// The square of shadows lies mostly ahead of the camera, where the player looks.
glm::mat4 SceneRenderer::sunViewProjection(const engine::Transform& camera) const {
    glm::vec3 ahead = camera.forward();
    ahead.y = 0.0f;
    ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0.0f);
    glm::vec3 focus = camera.position() + ahead * (lighting_.shadowRadius * 0.5f);
    focus.y = 0.0f;
    return shadowMap_->sunViewProjection(focus, lighting_.sunDirection, lighting_.shadowRadius);
}

void SceneRenderer::drawShadowMap(glm::ivec2 drawable) {
    for (const Caster& c : casters_) {
        shadowMap_->draw(*c.mesh, c.model);
        shadowTriangles_ += c.mesh->triangles();
    }
    shadowMap_->end(drawable);
    shadowMap_->bind(kShadowUnit);
}

void SceneRenderer::setFrameUniforms(const Program& p, const glm::mat4& viewProjection,
                                     const View& view, glm::vec3 fog, bool shadows) const {
    p.program.use();
    gl_.glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl_.glUniform1i(p.u.texture, 0);
    glm::vec3 sun = glm::normalize(lighting_.sunDirection);
    gl_.glUniform3f(p.u.sunDirection, sun.x, sun.y, sun.z);
    gl_.glUniform3f(p.u.sunColor, lighting_.sunColor.r, lighting_.sunColor.g, lighting_.sunColor.b);
    gl_.glUniform3f(p.u.skyAmbient, lighting_.skyAmbient.r, lighting_.skyAmbient.g,
                    lighting_.skyAmbient.b);
    gl_.glUniform3f(p.u.groundAmbient, lighting_.groundAmbient.r, lighting_.groundAmbient.g,
                    lighting_.groundAmbient.b);
    // The fog's share at a world point is its depth into the view from fogStart (none) to the
    // fog's end (all): one dot product with the point, made here once for the frame.
    const float span = foggedFrom() - lighting_.fogStart;
    const glm::vec4 ramp(view.forward / span,
                         (-glm::dot(view.forward, view.eye) - lighting_.fogStart) / span);
    gl_.glUniform4f(p.u.fog, ramp.x, ramp.y, ramp.z, ramp.w);
    gl_.glUniform3f(p.u.fogColor, fog.r, fog.g, fog.b);
    gl_.glUniform1i(p.u.shadowMap, kShadowUnit);
    gl_.glUniform1f(p.u.shadowStrength, shadows ? lighting_.shadowStrength : 0.0f);
    const glm::mat4 lookup = shadows ? shadowMap_->lookup() : glm::mat4(1.0f);
    gl_.glUniformMatrix4fv(p.u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lookup));
}

void SceneRenderer::gather(const engine::Engine& engine, const View& view) {
    opaque_.clear();
    transparent_.clear();
    blobSpots_.positions.clear();
    blobSpots_.normals.clear();
    blobSpots_.uvs.clear();
    blobSpots_.tints.clear();
    blobSpots_.indices.clear();
    still_.beginFrame();
    std::size_t walked = 0;
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy() || object->removalRequested()) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (auto* r = dynamic_cast<engine::MeshRenderer*>(component.get())) {
                const std::size_t order = ++walked;
                if (r->enabled() && !(mayStandStill(*r) && still_.visit(*r, order))) {
                    gatherRenderer(*r, view, order);
                }
            } else if (view.blobs) {
                if (auto* blob = dynamic_cast<engine::BlobShadow*>(component.get());
                    blob != nullptr && blob->enabled()) {
                    gatherBlob(*blob, view);
                }
            }
        }
    }
    still_.endFrame();
    addBlobSpots();
    // What a batch drew from is gone once it is made anew, and props pushed about make them
    // anew often: their GPU copies go at once rather than at the next pruning.
    if (still_.rebuilds() != prunedAtRebuild_) {
        prunedAtRebuild_ = still_.rebuilds();
        pruneMeshes();
    }
    gatherStill(view);
}

// Beyond the fog's end an opaque surface is drawn in the fog's colour, which is the colour the
// frame was cleared to, and everything behind it is farther still.
float SceneRenderer::foggedFrom() const {
    return std::max(lighting_.fogEnd, lighting_.fogStart + 1.0f);
}

// Wholly deeper into the view than the fog's end, as the fog measures depth.
bool SceneRenderer::lostInFog(const View& view, glm::vec3 centre, float radius) const {
    return glm::dot(centre - view.eye, view.forward) - radius > foggedFrom();
}

void SceneRenderer::gatherRenderer(const engine::MeshRenderer& r, const View& view,
                                   std::size_t order) {
    if (!r.mesh || r.material.color.a <= 0.0f) {
        return;
    }
    const glm::mat4 model = r.transform().worldMatrix();
    const float scale = largestScale(model);
    // Where a build of the mesh stands and how far round it reaches, in the world.
    auto sphereOf = [&](const GlMesh& mesh) {
        return std::pair{glm::vec3(model * glm::vec4(mesh.bounds().centre, 1.0f)),
                         mesh.bounds().radius * scale};
    };
    const bool opaque = r.material.color.a >= 1.0f;
    if (view.sun != nullptr && opaque && r.castShadows) {
        const GlMesh& cast = meshFor(coarsestBuild(r.mesh));
        if (const auto [centre, radius] = sphereOf(cast); view.sun->mayShow(centre, radius)) {
            casters_.push_back({&cast, model});
        }
    }
    // The build is picked by the full mesh's distance; culled by its own reach.
    const GlMesh& full = meshFor(r.mesh);
    const float away = glm::distance(sphereOf(full).first, view.eye);
    const GlMesh& shown =
        r.mesh->distant ? meshFor(buildAt(r.mesh, away * view.buildStretch)) : full;
    const auto [centre, radius] = sphereOf(shown);
    if (!view.frustum.mayShow(centre, radius) || (opaque && lostInFog(view, centre, radius))) {
        return;
    }
    const float distance = glm::length(glm::vec3(model[3]) - view.eye);
    (opaque ? opaque_ : transparent_).push_back({&r.material, &shown, model, distance, order});
}

// A square's batches share its distance, so that their order among themselves is the scene's,
// as the parts of one model at one point keep theirs. Their builds are picked by the square's
// nearest point: none of its members is drawn coarser than it would be alone.
void SceneRenderer::gatherStill(const View& view) {
    const glm::mat4 world(1.0f);
    for (const auto& [key, cell] : still_.cells()) {
        if (view.sun != nullptr && cell.caster && view.sun->mayShow(cell.centre, cell.radius)) {
            casters_.push_back({&meshFor(cell.caster), world});
        }
        const float away = glm::distance(cell.centre, view.eye);
        if (!view.frustum.mayShow(cell.centre, cell.radius) ||
            lostInFog(view, cell.centre, cell.radius)) {
            continue;
        }
        const float nearest = std::max(0.0f, away - cell.radius) * view.buildStretch;
        for (const StillScenery::Batch& batch : cell.batches) {
            const GlMesh& shown = meshFor(buildAt(batch.mesh, nearest));
            if (view.frustum.mayShow(shown.bounds().centre, shown.bounds().radius)) {
                opaque_.push_back({&batch.material, &shown, world, away, batch.order});
            }
        }
    }
}

void SceneRenderer::gatherBlob(const engine::BlobShadow& blob, const View& view) {
    const glm::vec3 foot = blob.transform().position() + glm::vec3(0.0f, kBlobLift, 0.0f);
    if (!view.frustum.mayShow(foot, blob.radius) ||
        glm::distance(foot, view.eye) > lighting_.shadowRadius * 2.0f) {
        return;
    }
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), foot),
                                       glm::vec3(blob.radius * 2.0f, 1.0f, blob.radius * 2.0f));
    appendPlaced(blobSpots_, {blobMesh_.get(), model});
    ++blobs_;
}

// Every spot is one draw: they share their look, lie on what was drawn already and keep no
// depth, so their order among themselves does not show. They go first among the see-through
// things, under the water a swimmer's spot lies beneath.
// The spots' mesh is filled in later, by uploadBlobSpots: until the last frame is on the screen
// its draw may still be reading the old spots.
void SceneRenderer::addBlobSpots() {
    if (blobs_ == 0) {
        return;
    }
    if (!blobSpotsGpu_) {
        blobSpotsGpu_ = std::make_unique<GlMesh>(gl_, blobSpots_);
    }
    blobLook_.color.a = lighting_.blobDarkness;
    transparent_.push_back(
        {&blobLook_, blobSpotsGpu_.get(), glm::mat4(1.0f), std::numeric_limits<float>::max(), 0});
}

void SceneRenderer::uploadBlobSpots() {
    if (blobs_ > 0) {
        blobSpotsGpu_->replace(blobSpots_);
    }
}

void SceneRenderer::drawSky(const glm::mat4& viewProjection, glm::vec3 eye, double time) {
    if (!sky_) {
        sky_ = std::make_unique<SkyPass>(gl_);
    }
    const TextureCache::Entry& clouds = textures_.get(SkyPass::kCloudTexture);
    gl_.glDisable(GL_CULL_FACE);
    sky_->draw(viewProjection, eye, lighting_, clouds.texture ? *clouds.texture : textures_.white(),
               time);
    gl_.glEnable(GL_CULL_FACE);
    current_ = nullptr;
}

bool SceneRenderer::isWater(const engine::Material& material) {
    return !material.mainTexture.empty() && textures_.get(material.mainTexture).drifts;
}

void SceneRenderer::drawOne(const Draw& d, double time) {
    const engine::Material& material = *d.material;
    const TextureCache::Entry* entry =
        material.mainTexture.empty() ? nullptr : &textures_.get(material.mainTexture);
    const GlTexture* texture = entry != nullptr ? entry->texture.get() : nullptr;
    const GlMesh& mesh = *d.mesh;
    bool tiled = texture != nullptr && entry->worldTiled;
    const Program& p = tiled && !mesh.flatFaces() ? lit_->threeWays : lit_->once;
    if (&p != current_) {
        p.program.use();
        current_ = &p;
    }
    (texture != nullptr ? *texture : textures_.white()).bind(0);
    gl_.glUniform1f(p.u.worldTile, tiled ? lighting_.surfaceTile : 0.0f);
    float drift = tiled && entry->drifts ? static_cast<float>(std::fmod(time * 0.02, 1.0)) : 0.0f;
    gl_.glUniform2f(p.u.scroll, drift, drift * 0.5f);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
    gl_.glUniformMatrix4fv(p.u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    gl_.glUniformMatrix3fv(p.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    gl_.glUniform4f(p.u.color, material.color.r, material.color.g, material.color.b,
                    material.color.a);
    gl_.glUniform4fv(p.u.tints, static_cast<GLsizei>(material.tints.size()),
                     glm::value_ptr(material.tints[0]));
    mesh.draw();
    ++drawn_;
    triangles_ += mesh.triangles();
}

const GlMesh& SceneRenderer::meshFor(const std::shared_ptr<const engine::Mesh>& mesh) {
    CachedMesh& cached = meshes_[mesh.get()];
    // An expired entry at this address belonged to a mesh that is gone: this one is new.
    if (!cached.gpu || cached.source.expired()) {
        cached.source = mesh;
        cached.gpu = std::make_unique<GlMesh>(gl_, *mesh);
    }
    return *cached.gpu;
}

void SceneRenderer::pruneMeshes() {
    framesSincePrune_ = 0;
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace window
