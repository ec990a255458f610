#pragma once

#include <memory>

#include "platform/engine/audio/AudioClip.hpp"

namespace scenes::gameplay {

// The level's sounds, synthesised once: short tones and noise bursts that read as what they are.
struct LevelSounds {
    std::shared_ptr<const engine::AudioClip> hit;
    std::shared_ptr<const engine::AudioClip> bite;
    std::shared_ptr<const engine::AudioClip> scaredMale;
    std::shared_ptr<const engine::AudioClip> scaredFemale;
    std::shared_ptr<const engine::AudioClip> ambience;

    static const LevelSounds& get();
};

}  // namespace scenes::gameplay
