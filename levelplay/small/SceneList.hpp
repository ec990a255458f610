#pragma once

#include <array>
#include <string_view>

namespace levelplay {

// The game's scenes in build order: where a scene-switch button that picks a scene by its
// position ends up.
inline constexpr std::array<std::string_view, 5> kSceneList = {"mainmenu1", "InAPp", "LevelSelect",
                                                               "Loading", "GamePlay"};

}  // namespace levelplay
