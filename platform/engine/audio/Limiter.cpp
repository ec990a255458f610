#include "platform/engine/audio/Limiter.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kSettled = 1e-5f;

// Every sample a number within full scale. Read as integers, a float's magnitude bits order
// like its size, and infinities and NaNs sort above every number: one integer maximum, which
// vectorises, answers for the whole block.
bool withinFullScale(std::span<const float> samples) {
    constexpr std::uint32_t kMagnitude = 0x7fffffffu;
    std::uint32_t loudest = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::bit_cast<std::uint32_t>(s) & kMagnitude);
    }
    return loudest <= std::bit_cast<std::uint32_t>(Limiter::kCeiling);
}

}  // namespace

// recovery_ is the decay per frame: after releaseSeconds, about 37 % of a reduction remains. The
// lower bounds keep the divisor above zero.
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
