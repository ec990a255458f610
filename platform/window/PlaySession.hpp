#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/render/PrepaintedTextures.hpp"
#include "platform/window/PlayLoop.hpp"
#include "platform/window/Renderer.hpp"
#include "platform/window/SdlAudioBackend.hpp"
#include "platform/window/Window.hpp"

namespace window {

struct PlaySessionOptions {
    WindowOptions window;
    RendererOptions look;
    PlayLoopOptions loop;
    // Without vsync (refused by the driver, not turned off by the player) the loop is held to this
    // rate instead of spinning; 0 leaves it free.
    double framesPerSecondWithoutVsync = 0.0;
    // Loaded before the window opens, so that the textures its first frame draws are painted
    // while the window and its GL open; empty: the caller loads scenes itself.
    std::string firstScene;
};

// The game in a window: the window and its renderer, the sound card as the game's audio (unless
// the game already has audio), the ad overlay, and the real-time loop that pauses the sound with
// the game. `apexhunt play` and the end-to-end tests both run the game through this.
class PlaySession {
public:
    // Throws WindowError when there is no display or no suitable OpenGL.
    PlaySession(engine::Engine& game, const PlaySessionOptions& options);

    PlayResult run() { return loop_.run(); }
    PlayLoop& loop() { return loop_; }
    Window& window() { return window_; }
    Renderer& renderer() { return renderer_; }
    // The sound card the session opened; null when the game brought its own audio.
    SdlAudioBackend* sound() const { return sound_; }
    // The first scene's textures painted ahead of its first frame; null without a first scene.
    const engine::PrepaintedTextures* prepainted() const { return prepainted_.get(); }

private:
    static SdlAudioBackend* installAudio(engine::Engine& game);
    // The ad overlay, then the first scene, and the painting of that scene's textures begun.
    static std::shared_ptr<engine::PrepaintedTextures> enterFirstScene(engine::Engine& game,
                                                                       const std::string& scene);
    static RendererOptions lookWith(RendererOptions look,
                                    std::shared_ptr<engine::PrepaintedTextures> prepainted);
    static PlayLoopOptions loopOptions(const PlaySessionOptions& options, const Window& window);
    // The window's GL, keeping the programs where the look asks, before the renderer compiles any.
    static const GlFunctions& glKeepingPrograms(Window& window, const RendererOptions& look);

    // Opened before the window, so that a sound driver that found no device is stopped while the
    // window opens and the first frame is drawn.
    SdlAudioBackend* sound_;
    std::shared_ptr<engine::PrepaintedTextures> prepainted_;
    Window window_;
    Renderer renderer_;
    PlayLoop loop_;
};

}  // namespace window
