#pragma once

#include <chrono>
#include <functional>

namespace window {

// Real time between frames on the monotonic clock (or on a clock a test turns by hand).
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    using Source = std::function<Clock::time_point()>;

    explicit FrameClock(Source source = {});
    // Seconds since the previous tick (or reset).
    double tick();
    // Starts measuring afresh, so a pause is not handed to the game as one long frame.
    void reset();

private:
    Source source_;
    Clock::time_point last_;
};

}  // namespace window
