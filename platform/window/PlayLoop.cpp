#include "platform/window/PlayLoop.hpp"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/window/PngWriter.hpp"

namespace window {
namespace {

constexpr int kInactiveWaitMs = 100;  // how often a paused game looks for its window's return

}  // namespace

PlayLoop::PlayLoop(engine::Engine& engine, Window& window, Renderer& renderer,
                   PlayLoopOptions options)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      options_(std::move(options)),
      input_(engine),
      clock_(options_.clock) {}

PlayResult PlayLoop::run() {
    // Time between construction and the start of the loop is not passed to the first frame.
    clock_.reset();
    for (;;) {
        if (std::optional<PlayResult> result = iterate()) {
            return *result;
        }
    }
}

std::optional<PlayResult> PlayLoop::iterate() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window_.id()), &w, &h);
    // Set before the events are handled, so that they meet the current window size after a resize.
    input_.setScreenSize({w, h});
    bool open = true;
    SDL_Event event;
    if (inactive_ && SDL_WaitEventTimeout(&event, kInactiveWaitMs) != 0) {
        open = dispatch(event);  // a paused game sleeps until something happens
    }
    while (open && SDL_PollEvent(&event) != 0) {
        open = dispatch(event);
    }
    // A window close does not stop the draining; it reaches this test through the app's quit
    // request.
    if (!open || engine_.app().quitRequested()) {
        return PlayResult::Quit;
    }
    return inactive_ ? std::nullopt : frame();
}

bool PlayLoop::dispatch(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
        windowEvent(event);
    } else {
        input_.handle(event);
    }
    return true;
}

void PlayLoop::windowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setInactive(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:  // a restored window gets the focus back too
            setInactive(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine_.app().quit();
            break;
        default:
            break;
    }
}

void PlayLoop::setInactive(bool inactive) {
    if (!options_.pauseWhenInactive || inactive == inactive_) {
        return;
    }
    inactive_ = inactive;
    if (inactive) {
        presentLastFrame();   // the picture left on the screen while away is the latest
        input_.releaseAll();  // keys let go while away must not stay held
        releasePointer();     // the player needs the pointer in the other window
    } else {
        clock_.reset();  // the time away is not game time
    }
    engine_.setPaused(engine::PauseReason::WindowInactive, inactive);
    if (pauseListener_) {
        pauseListener_(inactive);
    }
}

// The next frame captures it again if the game still asks for that.
void PlayLoop::releasePointer() {
    if (cursorLocked_) {
        // The flags are updated with SDL, so that applyCursor sees a difference and captures again
        // after the return.
        cursorLocked_ = false;
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    if (!cursorVisible_) {
        cursorVisible_ = true;
        SDL_ShowCursor(SDL_ENABLE);
    }
}

void PlayLoop::applyCursor() {
    bool locked = engine_.input().cursorLock() == engine::CursorLock::Locked;
    if (locked != cursorLocked_) {
        cursorLocked_ = locked;
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    }
    bool visible = engine_.input().cursorVisible();
    if (visible != cursorVisible_) {
        cursorVisible_ = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

// Without vsync a swap waits for the rasterisers to finish the frame. A loop running flat out
// therefore presents the last frame only once this one has been stepped and worked out, which
// its rasterising overlaps; then this one is drawn. A loop that waits each frame, for the display
// (vsync) or for its frame-rate cap, presents each frame at once: presented after that wait, a
// frame would reach the screen a frame late.
std::optional<PlayResult> PlayLoop::frame() {
    using Clock = FrameClock::Clock;
    const auto frameStart = Clock::now();
    double dt = clock_.tick();
    if (options_.fixedFrameTime) {
        dt = engine_.config().fixedFrameTime;
    }
    input_.beginFrame();
    engine_.runFrame(dt);
    applyCursor();
    glm::ivec2 drawable = window_.drawableSize();
    renderer_.prepare(engine_, drawable);
    const auto presentStart = Clock::now();
    presentLastFrame();
    const auto presentEnd = Clock::now();
    renderer_.draw(engine_);
    ++frames_;
    drawnUnshown_ = true;
    if (captureRequested_) {
        captureRequested_ = false;
        capture_ = FrameCapture{drawable, renderer_.readPixels(drawable)};
    }
    std::optional<PlayResult> result;
    if (options_.frames > 0 && frames_ >= options_.frames) {
        result = PlayResult::FramesDone;
        if (options_.screenshot) {
            bool written = PngWriter::write(*options_.screenshot, drawable.x, drawable.y,
                                            renderer_.readPixels(drawable));
            result = written ? PlayResult::ScreenshotWritten : PlayResult::ScreenshotFailed;
        }
    }
    stats_.add(
        std::chrono::duration<double>(Clock::now() - frameStart - (presentEnd - presentStart))
            .count());
    if (window_.vsync() || options_.maxFramesPerSecond > 0.0 || result) {
        presentLastFrame();
    }
    holdFrameRate(frameStart);
    return result;
}

void PlayLoop::presentLastFrame() {
    if (!drawnUnshown_) {
        return;
    }
    drawnUnshown_ = false;
    window_.swap();
    if (frames_ == 1 && options_.afterFirstFrame) {
        options_.afterFirstFrame();
    }
}

void PlayLoop::holdFrameRate(FrameClock::Clock::time_point frameStart) const {
    if (options_.maxFramesPerSecond <= 0.0) {
        return;
    }
    auto budget = std::chrono::duration_cast<FrameClock::Clock::duration>(
        std::chrono::duration<double>(1.0 / options_.maxFramesPerSecond));
    // Measured after the swap, so a vsync wait uses up the budget too. At a cap of 50 the budget
    // is 20 ms: a frame that took 12 sleeps 8, one that took 25 does not sleep, and the excess is
    // not made up later.
    auto spent = FrameClock::Clock::now() - frameStart;
    if (spent < budget) {
        std::this_thread::sleep_for(budget - spent);
    }
}

}  // namespace window
