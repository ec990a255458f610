#pragma once

#include <span>

namespace engine {

// Keeps a mix under full scale without flattening its tops. A mix that stays within full scale
// passes untouched, so a voice on its own sounds as it was made. When the loudest channel of a
// frame would go over, the gain drops at once to leave some headroom under full scale, then
// recovers smoothly over the release time: a burst of overlapping screams is turned down as a
// whole instead of being clipped into a buzz, and does not sit pinned at full scale either.
class Limiter {
public:
    static constexpr float kCeiling = 1.0f;
    // Where a frame that would have gone over is brought to.
    static constexpr float kHeadroomLevel = 0.9f;
    static constexpr float kReleaseSeconds = 0.08f;

    explicit Limiter(int sampleRate, float releaseSeconds = kReleaseSeconds);

    // Limits interleaved frames of `channels` samples in place. Non-finite samples become 0.
    void process(std::span<float> interleaved, int channels);
    // The gain applied to the last frame: 1 while nothing is being held down.
    float gain() const { return gain_; }

private:
    float recovery_;          // how much of the way back to full gain is left after each frame
    float reduction_ = 0.0f;  // 1 - gain
    float gain_ = 1.0f;
};

}  // namespace engine
