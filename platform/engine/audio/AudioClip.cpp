/*
 * Repairs the samples in place, then moves them into a shared clip; finiteness is tested first
 * because std::clamp would let a NaN through.
 */
#include "platform/engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name,
                                                        std::vector<float> samples) {
    for (float& s : samples) {
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace engine
