#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a timed sequence waits for before its next step.
struct Wait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;  // of scaled game time
    std::function<bool()> until;
};

// A behaviour's timed routine, written as a C++20 coroutine:
//
//   engine::Sequence GamePlayzLike::successTime() {
//       co_await engine::waitSeconds(2.0);
//       showWinPanel();
//   }
//
// The engine resumes it on the main thread after Update, in the first frame after its wait
// has elapsed; it ends with its owner's object.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (scaled by the time scale); zero waits one frame.
inline WaitAwaiter waitSeconds(double seconds) {
    return {Wait{Wait::Kind::Seconds, seconds, {}}};
}

inline WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::NextFrame, 0.0, {}}};
}

// Checked once a frame, from the next frame on.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0.0, std::move(condition)}};
}

}  // namespace engine
