#pragma once

#include "platform/engine/Engine.hpp"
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

private:
    static SdlAudioBackend* installAudio(engine::Engine& game);
    static PlayLoopOptions loopOptions(const PlaySessionOptions& options, const Window& window);
    // The window's GL, keeping the programs where the look asks, before the renderer compiles any.
    static const GlFunctions& glKeepingPrograms(Window& window, const RendererOptions& look);

    // Opened before the window, so that a sound driver that found no device is stopped while the
    // window opens and the first frame is drawn.
    SdlAudioBackend* sound_;
    Window window_;
    Renderer renderer_;
    PlayLoop loop_;
};

}  // namespace window
