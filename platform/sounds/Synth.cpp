/*
 * Provides the sample-level tools for building sounds: a renderer that calls a function for each
 * moment, noise, a filter, an envelope, and steps that work on finished buffers. Noise and filter
 * keep their state with the caller, so each independent filter needs a variable of its own.
 */
#include "platform/sounds/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds::synth {

std::vector<float> render(float seconds, const std::function<float(float t)>& sample) {
    // Rounds down to whole samples; a negative length gives an empty buffer.
    auto count = static_cast<std::size_t>(std::max(0.0f, seconds) * kRate);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = sample(static_cast<float>(i) / kRate);
    }
    return out;
}

float noise(std::uint32_t& state) {
    // The state must not start at zero: the shifts would keep it there and the output would stay
    // at -1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float lowPass(float input, float cutoffHz, float& state) {
    float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / kRate);
    state += a * (input - state);
    return state;
}

float strike(float t, float attack, float decay) {
    if (t < 0.0f) {
        return 0.0f;
    }
    float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    return rise * std::exp(-std::max(0.0f, t - attack) / decay);
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 0.0f) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

void mixInto(std::vector<float>& samples, const std::vector<float>& other, float offsetSeconds,
             float gain) {
    auto offset = static_cast<std::size_t>(std::max(0.0f, offsetSeconds) * kRate);
    // Whatever would run past the end of the buffer is dropped.
    for (std::size_t i = 0; i < other.size() && offset + i < samples.size(); ++i) {
        samples[offset + i] += other[i] * gain;
    }
}

void makeLoop(std::vector<float>& samples, float seconds) {
    // At most half the buffer, so that the blended start and the tail cannot overlap.
    auto overlap = std::min(static_cast<std::size_t>(seconds * kRate), samples.size() / 2);
    if (overlap == 0) {
        return;
    }
    std::size_t tail = samples.size() - overlap;
    for (std::size_t i = 0; i < overlap; ++i) {
        // At i = 0 the weight is 0, so the loop opens with the sample that followed its new last
        // one, which hides the seam.
        float w = static_cast<float>(i) / static_cast<float>(overlap);
        samples[i] = samples[i] * w + samples[tail + i] * (1.0f - w);
    }
    samples.resize(tail);
}

}  // namespace sounds::synth
