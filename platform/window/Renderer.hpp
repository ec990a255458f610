#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/window/FontRasterizer.hpp"
#include "platform/window/SceneRenderer.hpp"
#include "platform/window/TextureCache.hpp"
#include "platform/window/UiRenderer.hpp"

namespace window {

struct RendererOptions {
    std::filesystem::path assetDir;  // for textures that are files rather than painted
    std::filesystem::path fontFile = FontRasterizer::kDefaultFont;
    // Where linked shader programs are kept between runs (see Window::keepProgramsIn); empty:
    // every start compiles them.
    std::filesystem::path programCache;
    // Textures already being painted for the first frame (see PlaySession); may be null.
    std::shared_ptr<engine::PrepaintedTextures> prepainted;
};

// One frame of the game on the current GL context: the scene, then the UI over it.
class Renderer {
public:
    Renderer(const GlFunctions& gl, const RendererOptions& options);

    // Reads the player's graphics quality again whenever a new scene has come in, so that a
    // choice made on the settings screen shows in the next scene.
    void render(engine::Engine& engine, glm::ivec2 drawable);
    // render() in two halves (see SceneRenderer::prepare): a loop can work the next frame out
    // while the rasterisers finish the last one, and present that one before draw().
    void prepare(engine::Engine& engine, glm::ivec2 drawable);
    void draw(engine::Engine& engine);
    // The frame just drawn, RGBA, the top row first.
    std::vector<std::uint8_t> readPixels(glm::ivec2 drawable) const;

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }

private:
    const GlFunctions& gl_;
    TextureCache textures_;
    FontRasterizer fonts_;
    SceneRenderer scene_;
    UiRenderer ui_;
    bool fontReported_ = false;
    double preparedAt_ = 0.0;  // the game's unscaled time when the frame was prepared
    std::optional<std::uint64_t> optionsScene_;  // the scene load the player's options were read at
};

}  // namespace window
