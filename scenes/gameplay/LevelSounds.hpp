#pragma once

#include <memory>

#include "platform/engine/audio/AudioClip.hpp"

namespace scenes::gameplay {

// The level's sounds: the game's synthesised effects, shared by every level.
struct LevelSounds {
    std::shared_ptr<const engine::AudioClip> hit;
    std::shared_ptr<const engine::AudioClip> bite;
    std::shared_ptr<const engine::AudioClip> scaredMale;
    std::shared_ptr<const engine::AudioClip> scaredFemale;
    std::shared_ptr<const engine::AudioClip> splash;
    std::shared_ptr<const engine::AudioClip> explosion;
    std::shared_ptr<const engine::AudioClip> beachAmbience;
    std::shared_ptr<const engine::AudioClip> jungleAmbience;

    static const LevelSounds& get();
};

}  // namespace scenes::gameplay
