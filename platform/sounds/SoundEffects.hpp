#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioClip.hpp"

namespace sounds {

// The game's sound effects, synthesised by our code rather than recorded:
//   "Bite", "Hit", "Splash", "Explosion", "ScreamMale", "ScreamFemale", "ButtonClick",
//   "BeachAmbience", "JungleAmbience" (the two ambiences loop without a seam), and the menus'
//   tune "MenuMusic" (a loop as well).
class SoundEffects {
public:
    // The clip of that name, made on first use and shared after; null for an unknown name.
    static std::shared_ptr<const engine::AudioClip> get(std::string_view name);
    // A fresh rendering (the same samples every time).
    static std::shared_ptr<const engine::AudioClip> generate(std::string_view name);
    static std::vector<std::string> names();
    // Whether the clip is made to play on a loop.
    static bool loops(std::string_view name);
};

}  // namespace sounds
