#include "platform/engine/audio/Limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSettled = 1e-5f;

// Every sample a number within full scale. No early exit, so that the loop vectorises; a NaN
// fails the comparison and so counts as over.
bool withinFullScale(std::span<const float> samples) {
    bool within = true;
    for (float s : samples) {
        within &= std::fabs(s) <= Limiter::kCeiling;
    }
    return within;
}

}  // namespace

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : recovery_(std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) *
                                  static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::process(std::span<float> interleaved, int channels) {
    if (reduction_ == 0.0f && withinFullScale(interleaved)) {
        return;  // nothing held down and nothing to hold: most of a game's mix, in one pass
    }
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    for (std::size_t at = 0; at + width <= interleaved.size(); at += width) {
        std::span<float> frame = interleaved.subspan(at, width);
        float peak = 0.0f;
        for (float& s : frame) {
            s = std::isfinite(s) ? s : 0.0f;
            peak = std::max(peak, std::fabs(s));
        }
        // The reduction decays rather than the gain growing: near 1 a float cannot take the
        // small steps that the gain would need.
        reduction_ = reduction_ * recovery_ < kSettled ? 0.0f : reduction_ * recovery_;
        gain_ = 1.0f - reduction_;
        if (peak * gain_ > kCeiling) {
            gain_ = kHeadroomLevel / peak;
            reduction_ = 1.0f - gain_;
        }
        if (reduction_ > 0.0f) {
            for (float& s : frame) {
                s *= gain_;
            }
        }
    }
}

}  // namespace engine
