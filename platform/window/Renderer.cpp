/*
 * Works a frame out and then draws it through the scene and UI renderers, which share one texture
 * cache; the UI goes second so that it lies over the scene. Drawing relies on the state and time
 * stamp left by the preceding prepare.
 */
#include "platform/window/Renderer.hpp"

#include <cstring>

#include "platform/engine/PlayerOptions.hpp"

namespace window {

// Members are built in the order the class declares them, so textures_ and fonts_ must stay
// declared before the renderers that receive them.
Renderer::Renderer(const GlFunctions& gl, const RendererOptions& options)
    : gl_(gl),
      textures_(gl, options.assetDir, options.prepainted),
      fonts_(options.fontFile),
      scene_(gl, textures_),
      ui_(gl, textures_, fonts_) {}

void Renderer::render(engine::Engine& engine, glm::ivec2 drawable) {
    prepare(engine, drawable);
    draw(engine);
}

void Renderer::prepare(engine::Engine& engine, glm::ivec2 drawable) {
    // An empty optional equals no number, so the first frame loads the options too.
    if (optionsScene_ != engine.scenesLoaded()) {
        optionsScene_ = engine.scenesLoaded();
        scene_.setQuality(engine::PlayerOptions::load(engine.settings(), engine.prefs()).quality);
    } else if (auto chosen = engine::PlayerOptions::chosenQuality(engine.prefs())) {
        // Within the same scene, a quality found in the prefs applies from this very frame.
        scene_.setQuality(*chosen);
    }
    scene_.prepare(engine, drawable);
    ui_.prepare(engine, drawable);
    preparedAt_ = engine.time().unscaledTime();
}

void Renderer::draw(engine::Engine& engine) {
    scene_.draw(preparedAt_);
    ui_.draw();
    scene_.handOver();  // the rasterisers set to the frame's last slice at once
    for (const std::string& name : textures_.takeMissing()) {
        engine.log().error("no texture named \"" + name + "\"; drawing plain colour");
    }
    // The flag keeps this error from being logged every frame.
    if (!fontReported_ && !fonts_.available()) {
        fontReported_ = true;
        engine.log().error("the UI font cannot be opened; texts are not drawn");
    }
}

std::vector<std::uint8_t> Renderer::readPixels(glm::ivec2 drawable) const {
    const auto rowBytes = static_cast<std::size_t>(drawable.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(drawable.y));
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first: at height 3, y = 0 copies row 2.
    for (int y = 0; y < drawable.y; ++y) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(drawable.y - 1 - y) * rowBytes,
                    rowBytes);
    }
    return topDown;
}

}  // namespace window
