#pragma once

#include <cstdint>

namespace engine {

// Game time. Frame and fixed-step times are scaled by the time scale; the loop itself runs on
// unscaled time.
class Time {
public:
    static constexpr double kFixedStep = 0.02;  // game seconds per fixed step

    double deltaTime() const { return deltaTime_; }
    double fixedDeltaTime() const { return kFixedStep; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }
    std::uint64_t frameCount() const { return frameCount_; }

private:
    friend class Engine;

    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double timeScale_ = 1.0;
    double fixedAccumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
