#pragma once

#include <cstddef>

namespace engine {

// The two groups of sound the player sets apart: music, and everything else the game plays.
enum class AudioBus : std::size_t { Effects = 0, Music = 1 };

inline constexpr std::size_t kAudioBusCount = 2;

}  // namespace engine
