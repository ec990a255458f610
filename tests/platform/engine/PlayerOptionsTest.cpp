/*
 * Checks how PlayerOptions::load merges its sources: a built-in default, then the engine settings,
 * then the player's stored choice, with the result clamped to its range. One test saves choices
 * and reads them back through a reopened store, the other feeds in values outside the limits.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/Settings.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::PlayerOptions;
using testing_support::TempDir;

TEST(PlayerOptionsTest, SettingsGiveDefaultsAndStoredChoicesWinAcrossRestarts) {
    TempDir dir;
    engine::Log log;
    engine::Settings settings;
    settings.set("audio.musicVolume", 0.5);
    settings.set("input.invertY", true);
    settings.set("render.quality", "low");
    {
        engine::Preferences prefs(dir / "prefs.db", log);
        PlayerOptions o = PlayerOptions::load(settings, prefs);
        EXPECT_FLOAT_EQ(o.musicVolume, 0.5f);
        // Neither source sets this one, so the built-in default of 1.0 shows.
        EXPECT_FLOAT_EQ(o.effectsVolume, 1.0f);
        EXPECT_TRUE(o.invertY);
        EXPECT_EQ(o.quality, PlayerOptions::Quality::Low);
        o.musicVolume = 0.25f;
        o.mouseSensitivity = 2.0f;
        // The new choices for music volume, inversion and quality all differ from the settings, so
        // a load that fell back to the settings would fail below.
        o.invertY = false;
        o.quality = PlayerOptions::Quality::High;
        o.save(prefs);
    }
    engine::Preferences reopened(dir / "prefs.db", log);
    PlayerOptions o = PlayerOptions::load(settings, reopened);
    EXPECT_FLOAT_EQ(o.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(o.mouseSensitivity, 2.0f);
    EXPECT_FALSE(o.invertY);
    EXPECT_EQ(o.quality, PlayerOptions::Quality::High);
}

TEST(PlayerOptionsTest, OutOfRangeValuesAreClamped) {
    TempDir dir;
    engine::Log log;
    engine::Settings settings;
    settings.set("input.mouseSensitivity", 100.0);
    engine::Preferences prefs(dir / "prefs.db", log);
    prefs.setInt(engine::kMusicVolumeKey, 900);
    // Stored volumes are integers: 900 ends at the upper limit 1.0 and -40 at 0.0. The sensitivity
    // of 100 shows that values from the settings are clamped too.
    prefs.setInt(engine::kEffectsVolumeKey, -40);
    PlayerOptions o = PlayerOptions::load(settings, prefs);
    EXPECT_FLOAT_EQ(o.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(o.effectsVolume, 0.0f);
    EXPECT_FLOAT_EQ(o.mouseSensitivity, PlayerOptions::kMaxSensitivity);
}

}  // namespace
