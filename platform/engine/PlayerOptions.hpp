#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Preferences;
class Settings;

// What the player sets on the settings screen: volumes, mouse look and graphics quality.
// The shipped settings give the defaults ("audio.musicVolume", "audio.effectsVolume",
// "input.mouseSensitivity", "input.invertY", "render.quality"); what the player chose is kept in
// the preference store and wins over them, so a choice survives a restart.
struct PlayerOptions {
    enum class Quality : std::int32_t { Low = 0, High = 1 };

    // Volumes from 0 (silent) to 1 (full).
    float musicVolume = 0.8f;
    float effectsVolume = 1.0f;
    // A multiplier on the mouse-look turn rate: 1 is the shipped feel.
    float mouseSensitivity = 1.0f;
    bool invertY = false;
    // Low draws blob shadows under the actors; High draws real-time sun shadows.
    Quality quality = Quality::High;

    // The defaults from the settings, overridden by whatever the player stored. Values out of
    // range are clamped into it.
    static PlayerOptions load(const Settings& settings, const Preferences& prefs);
    // The quality the player picked, if they have: cheap enough to ask every frame, so that a
    // change on the settings screen shows in the very next one.
    static std::optional<Quality> chosenQuality(const Preferences& prefs);
    // Stores every option under its preference key.
    void save(Preferences& prefs) const;

    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 4.0f;
};

// Preference keys of the player's options. Volumes and sensitivity are stored as whole percents.
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kEffectsVolumeKey = "EffectsVolume";
inline constexpr const char* kMouseSensitivityKey = "MouseSensitivity";
inline constexpr const char* kInvertYKey = "InvertY";
inline constexpr const char* kGraphicsQualityKey = "GraphicsQuality";

}  // namespace engine
