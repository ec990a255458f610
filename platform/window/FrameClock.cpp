/*
 * Each tick measures from the last reading and makes the new one the next start; without a source,
 * Clock::now is read.
 */
#include "platform/window/FrameClock.hpp"

namespace window {

FrameClock::FrameClock(Source source) : source_(source ? std::move(source) : Source(Clock::now)) {
    last_ = source_();
}

double FrameClock::tick() {
    Clock::time_point now = source_();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

void FrameClock::reset() {
    last_ = source_();
}

}  // namespace window
