#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "platform/engine/Engine.hpp"
#include "platform/window/FrameCapture.hpp"
#include "platform/window/FrameClock.hpp"
#include "platform/window/FrameStats.hpp"
#include "platform/window/Renderer.hpp"
#include "platform/window/SdlInput.hpp"
#include "platform/window/Window.hpp"

union SDL_Event;

namespace window {

struct PlayLoopOptions {
    // Stop after this many frames (0: when the player quits).
    std::uint64_t frames = 0;
    // With `frames`: the last frame is written here as a PNG.
    std::optional<std::filesystem::path> screenshot;
    // Screenshots step the game at the engine's fixed frame time, so that frame N shows the same
    // moment on every machine; play runs on the real clock.
    bool fixedFrameTime = false;
    // Players expect the game to stop while its window is in the background.
    bool pauseWhenInactive = true;
    // Where real time comes from; the monotonic clock unless a test turns its own.
    FrameClock::Source clock;
    // Without vsync the loop would spin as fast as it can; this holds it to a rate (0: no cap).
    double maxFramesPerSecond = 0.0;
    // Called once, when the first frame is on the screen.
    std::function<void()> afterFirstFrame;
};

enum class PlayResult { Quit, FramesDone, ScreenshotWritten, ScreenshotFailed };

// The real-time loop of the window: events in, one engine frame for the real time that passed,
// the frame drawn and shown (without vsync, shown once the next one is worked out: see frame()).
// Losing the focus or being minimised pauses the engine (and, through the pause listener, the
// audio); coming back resumes without replaying the time away.
class PlayLoop {
public:
    using PauseListener = std::function<void(bool paused)>;

    PlayLoop(engine::Engine& engine, Window& window, Renderer& renderer,
             PlayLoopOptions options = {});

    PlayResult run();
    // One pass: pending events, then a frame if the game is not paused. Returns a result once the
    // loop should end.
    std::optional<PlayResult> iterate();
    void setPauseListener(PauseListener listener) { pauseListener_ = std::move(listener); }

    bool inactive() const { return inactive_; }
    // Whether the pointer is captured for mouse look (relative mouse mode) and hidden.
    bool pointerCaptured() const { return cursorLocked_; }
    std::uint64_t framesDrawn() const { return frames_; }
    // The cost of each frame before any wait for the display or the frame-rate cap.
    const FrameStats& stats() const { return stats_; }
    SdlInput& input() { return input_; }
    // The next frame drawn is read back before it is shown, for takeCapture().
    void captureNextFrame() { captureRequested_ = true; }
    // The frame captured since the last call, if one was.
    std::optional<FrameCapture> takeCapture() { return std::exchange(capture_, std::nullopt); }

private:
    bool dispatch(const SDL_Event& event);  // false once the window was closed
    void windowEvent(const SDL_Event& event);
    void setInactive(bool inactive);
    void applyCursor();
    void releasePointer();
    std::optional<PlayResult> frame();
    void presentLastFrame();
    void holdFrameRate(FrameClock::Clock::time_point frameStart) const;

    engine::Engine& engine_;
    Window& window_;
    Renderer& renderer_;
    PlayLoopOptions options_;
    SdlInput input_;
    FrameClock clock_;
    PauseListener pauseListener_;
    bool inactive_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    std::uint64_t frames_ = 0;
    bool drawnUnshown_ = false;  // the last frame drawn waits for its swap
    FrameStats stats_;
    bool captureRequested_ = false;
    std::optional<FrameCapture> capture_;
};

}  // namespace window
