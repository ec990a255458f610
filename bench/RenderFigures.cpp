// The render frame of the busiest level (25) in a 1280x720 window: the game's frame, the scene
// and UI drawn and the frame presented without vsync, in the game loop's order, on each graphics
// quality (high: sun shadows from a shadow map; low: blob shadows). Needs a display (scripts/bench
// starts Xvfb when there is none).
#include <cstdio>
#include <cstdlib>

#include "bench/Figure.hpp"
#include "bench/GameplayWorld.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/window/Renderer.hpp"
#include "platform/window/Window.hpp"
#include "scenes/Game.hpp"

namespace {

// This round's targets for the software renderer.
constexpr double kHighBudgetMs = 8.3;
constexpr double kLowBudgetMs = 4.2;
constexpr int kBusiestLevel = 25;
constexpr int kWarmFrames =
    240;  // textures, meshes and text uploaded, props at rest, scenery batched
constexpr int kFrames = 120;

using Quality = engine::PlayerOptions::Quality;

double busiestFrameMs(window::Window& win, Quality quality) {
    window::RendererOptions look;
    look.assetDir = scenes::defaultAssetDir();
    window::Renderer renderer(win.gl(), look);
    bench::GameplayWorld world(kBusiestLevel);
    engine::Engine& game = world.engine();
    // The player's choice, as the settings screen stores it; read by the first frame.
    game.prefs().setInt(engine::kGraphicsQualityKey, static_cast<std::int32_t>(quality));
    // As the game's loop runs without vsync (see PlayLoop::frame): the last frame is presented
    // once this one has been worked out, then this one is drawn.
    auto frame = [&] {
        game.step();
        renderer.prepare(game, win.drawableSize());
        win.swap();
        renderer.draw(game);
    };
    for (int i = 0; i < kWarmFrames; ++i) {
        frame();
    }
    return bench::medianMilliseconds(kFrames, frame);
}

std::vector<bench::Figure> renderFigures() {
    if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == '\0') {
        std::fprintf(stderr, "render_frame_busiest skipped: no display\n");
        return {};
    }
    window::Window win(window::WindowOptions{
        .title = "Apex Hunt bench", .width = 1280, .height = 720, .vsync = false});
    return {
        {"render_frame_busiest", busiestFrameMs(win, Quality::High), "ms", kHighBudgetMs},
        {"render_frame_busiest_low", busiestFrameMs(win, Quality::Low), "ms", kLowBudgetMs},
    };
}

bench::Register registered{"render", renderFigures};

}  // namespace
