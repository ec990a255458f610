#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as mono float samples in [-1, 1] at the engine's one sample rate.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    // Seconds.
    float length() const { return static_cast<float>(samples.size()) / kSampleRate; }

    // A clip from samples; values outside [-1, 1] are clamped and non-finite ones become 0, so a
    // faulty generator cannot blow up the mix.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name,
                                                        std::vector<float> samples);
};

}  // namespace engine
