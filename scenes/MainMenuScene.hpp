#pragma once

#include "platform/engine/Engine.hpp"

namespace scenes {

// "mainmenu1": the first scene of a run. The main menu over the predator on its beach, with its
// settings screen and exit window, the consent panel over it, the menus' tune, and the ad layer
// and analytics logger that the whole run keeps.
void buildMainMenuScene(engine::Engine& engine);

// The consent panel and the main menu's buttons, by object name, for the bot and the tests.
namespace mainmenu {
inline constexpr const char* kPrivacyPanel = "PrivacyPanel";
inline constexpr const char* kAgreeButton = "AgreeButton";
inline constexpr const char* kPolicyButton = "PrivacyPolicyButton";
inline constexpr const char* kQuitButton = "PrivacyExitButton";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kVolumeButton = "VolumeButton";
inline constexpr const char* kExitWindow = "ExitWindow";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kSettingsWindow = "SettingsWindow";
inline constexpr const char* kSettingsDoneButton = "SettingsDoneButton";
inline constexpr const char* kInvertYButton = "InvertYButton";
inline constexpr const char* kQualityButton = "QualityButton";
inline constexpr const char* kBackdropPredator = "MenuPredator";
}  // namespace mainmenu

}  // namespace scenes
