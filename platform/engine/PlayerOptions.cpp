/*
 * Builds the player's options in three layers and stores them back as integers. load starts from
 * the defaults in the struct, lets the settings replace them, then lets stored preferences replace
 * those, and clamps only at the end. Fractions are stored as percents, so saving and loading
 * rounds them to steps of 0.01.
 */
#include "platform/engine/PlayerOptions.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Preferences.hpp"
#include "platform/engine/Settings.hpp"

namespace engine {
namespace {

float fromPercent(const Preferences& prefs, const char* key, float fallback) {
    if (!prefs.hasKey(key)) {
        return fallback;
    }
    // A stored 80 becomes 0.8.
    return static_cast<float>(prefs.getInt(key)) / 100.0f;
}

std::int32_t toPercent(float value) {
    // Rounds to the nearest percent, halves away from zero: 0.125 gives 12.5, is stored as 13 and
    // comes back as 0.13.
    return static_cast<std::int32_t>(std::lround(value * 100.0f));
}

PlayerOptions::Quality qualityNamed(const std::string& name, PlayerOptions::Quality fallback) {
    if (name == "low") {
        return PlayerOptions::Quality::Low;
    }
    if (name == "high") {
        return PlayerOptions::Quality::High;
    }
    // Any other name, an empty one included, leaves the fallback in place.
    return fallback;
}

}  // namespace

PlayerOptions PlayerOptions::load(const Settings& settings, const Preferences& prefs) {
    PlayerOptions shipped;
    PlayerOptions o;
    o.musicVolume =
        static_cast<float>(settings.getDouble("audio.musicVolume", shipped.musicVolume));
    o.effectsVolume =
        static_cast<float>(settings.getDouble("audio.effectsVolume", shipped.effectsVolume));
    o.mouseSensitivity =
        static_cast<float>(settings.getDouble("input.mouseSensitivity", shipped.mouseSensitivity));
    o.invertY = settings.getBool("input.invertY", shipped.invertY);
    o.quality = qualityNamed(settings.getString("render.quality"), shipped.quality);

    o.musicVolume = fromPercent(prefs, kMusicVolumeKey, o.musicVolume);
    o.effectsVolume = fromPercent(prefs, kEffectsVolumeKey, o.effectsVolume);
    o.mouseSensitivity = fromPercent(prefs, kMouseSensitivityKey, o.mouseSensitivity);
    if (prefs.hasKey(kInvertYKey)) {
        o.invertY = prefs.getInt(kInvertYKey) != 0;
    }
    // A stored choice wins even when it equals the default; only a missing key leaves the
    // settings' quality.
    o.quality = chosenQuality(prefs).value_or(o.quality);

    // Clamping last covers both sources: a stored volume of 250 percent reads as 2.5 and ends at
    // 1, a stored sensitivity of 5 percent ends at 0.1.
    o.musicVolume = std::clamp(o.musicVolume, 0.0f, 1.0f);
    o.effectsVolume = std::clamp(o.effectsVolume, 0.0f, 1.0f);
    o.mouseSensitivity = std::clamp(o.mouseSensitivity, kMinSensitivity, kMaxSensitivity);
    return o;
}

std::optional<PlayerOptions::Quality> PlayerOptions::chosenQuality(const Preferences& prefs) {
    if (!prefs.hasKey(kGraphicsQualityKey)) {
        return std::nullopt;
    }
    // Any number other than 0 counts as High.
    return prefs.getInt(kGraphicsQualityKey) == 0 ? Quality::Low : Quality::High;
}

// One commit for all five: the settings screen saves on every change, in the frame of the click.
void PlayerOptions::save(Preferences& prefs) const {
    prefs.setAll({{kMusicVolumeKey, toPercent(musicVolume)},
                  {kEffectsVolumeKey, toPercent(effectsVolume)},
                  {kMouseSensitivityKey, toPercent(mouseSensitivity)},
                  {kInvertYKey, invertY ? 1 : 0},
                  {kGraphicsQualityKey, static_cast<std::int32_t>(quality)}});
}

}  // namespace engine
