#include "scenes/gameplay/LevelSounds.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace scenes::gameplay {
namespace {

// A tone gliding from `from` to `to` Hz with a little noise, faded in and out.
std::shared_ptr<const engine::AudioClip> tone(std::string name, float seconds, float from, float to,
                                              float noise) {
    const auto count = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
    std::vector<float> samples(count);
    double phase = 0.0;
    std::uint32_t seed = 12345u;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float frequency = from + (to - from) * t;
        phase += 2.0 * std::numbers::pi * frequency / engine::AudioClip::kSampleRate;
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        const float envelope = std::min(1.0f, t * 20.0f) * (1.0f - t);
        samples[i] = 0.5f * envelope *
                     ((1.0f - noise) * static_cast<float>(std::sin(phase)) + noise * white);
    }
    return engine::AudioClip::fromSamples(std::move(name), std::move(samples));
}

}  // namespace

const LevelSounds& LevelSounds::get() {
    static const LevelSounds sounds{
        tone("hit", 0.25f, 180.0f, 90.0f, 0.5f),
        tone("bite", 0.3f, 120.0f, 60.0f, 0.7f),
        tone("scream_male", 0.8f, 320.0f, 420.0f, 0.1f),
        tone("scream_female", 0.8f, 620.0f, 820.0f, 0.1f),
        tone("waves", 4.0f, 60.0f, 50.0f, 0.9f),
    };
    return sounds;
}

}  // namespace scenes::gameplay
