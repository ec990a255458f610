/*
 * Tests the settings window of the main menu: what each control shows, what it stores, what is
 * heard in the mix and what a restart brings back. The fixture enters the menu and opens the
 * window; tests then press controls and compare the text on screen with options loaded anew from
 * the settings and preferences. The sound tests measure the peak of the silent backend's last mix
 * or follow the menu tune from scene to scene. Presses add up within a test, since nothing resets
 * the options in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/SettingsMenu.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/audio/SilentAudioBackend.hpp"
#include "platform/engine/ui/Image.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/MenuMusicPlayer.hpp"
#include "scenes/ShopScene.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using engine::PlayerOptions;
using menus_test::MenuGame;
namespace mainmenu = scenes::mainmenu;

class SettingsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.enter("mainmenu1");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // window that did not open. press() returns false when the object has no button or the
        // button does not take the press.
        ASSERT_TRUE(game.press(mainmenu::kSettingsButton));
        ASSERT_TRUE(game.shown(mainmenu::kSettingsWindow));
    }

    // Loads the options again on each call instead of asking the window, so it tells what was
    // really saved.
    PlayerOptions stored() { return PlayerOptions::load(game->settings(), game->prefs()); }
    std::string shownText(const char* name) { return game.component<engine::Text>(name).text; }
    engine::AudioSystem& audio() { return game->services().get<engine::AudioSystem>(); }
    void pressTimes(const char* name, int times) {
        for (int i = 0; i < times; ++i) {
            game.press(name);
        }
    }

    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

TEST_F(SettingsMenuTest, OpensFromTheMainMenuOnTheShippedDefaultsAndCloses) {
    EXPECT_EQ(shownText("MusicValue"), "80%");
    EXPECT_EQ(shownText("EffectsValue"), "100%");
    EXPECT_EQ(shownText("SensitivityValue"), "1x");
    EXPECT_FLOAT_EQ(game.component<engine::Image>("MusicBar").fillAmount, 0.8f);
    EXPECT_EQ(game.component<engine::Text>(mainmenu::kInvertYButton).text, "OFF");
    EXPECT_EQ(game.component<engine::Text>(mainmenu::kQualityButton).text, "HIGH");
    game.press(mainmenu::kSettingsDoneButton);
    EXPECT_FALSE(game.shown(mainmenu::kSettingsWindow));
    EXPECT_TRUE(game.shown(mainmenu::kPlayButton));
}

TEST_F(SettingsMenuTest, EveryControlStepsAndStoresItsOptionAtOnce) {
    struct Case {
        const char* button;
        int presses;
        const char* valueText;
        std::string shown;
        // A pointer to member lets one loop check a different float option in each row.
        float PlayerOptions::*option;
        float expected;
    };
    // The order of the rows matters, as each starts where the last one on that option ended. Music
    // goes from 80% down 3 steps of 10 to 50%, then 9 more stop at 0% and 12 up stop at 100%.
    // Sensitivity moves in steps of 0.25, so two presses take 1 to 1.5, and it is held between
    // 0.25 and 4.
    const Case cases[] = {
        {"MusicDown", 3, "MusicValue", "50%", &PlayerOptions::musicVolume, 0.5f},
        {"MusicDown", 9, "MusicValue", "0%", &PlayerOptions::musicVolume, 0.0f},
        {"MusicUp", 12, "MusicValue", "100%", &PlayerOptions::musicVolume, 1.0f},
        {"EffectsDown", 4, "EffectsValue", "60%", &PlayerOptions::effectsVolume, 0.6f},
        {"SensitivityUp", 2, "SensitivityValue", "1.5x", &PlayerOptions::mouseSensitivity, 1.5f},
        {"SensitivityDown", 20, "SensitivityValue", "0.25x", &PlayerOptions::mouseSensitivity,
         0.25f},
        {"SensitivityUp", 30, "SensitivityValue", "4x", &PlayerOptions::mouseSensitivity, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.presses));
        pressTimes(c.button, c.presses);
        EXPECT_EQ(shownText(c.valueText), c.shown);
        EXPECT_FLOAT_EQ(stored().*c.option, c.expected);
    }
    // Inversion starts OFF and quality HIGH, so one press on each gives true and Low.
    game.press(mainmenu::kInvertYButton);
    game.press(mainmenu::kQualityButton);
    EXPECT_TRUE(stored().invertY);
    EXPECT_EQ(stored().quality, PlayerOptions::Quality::Low);
    EXPECT_EQ(game.component<engine::Text>(mainmenu::kQualityButton).text, "LOW");
}

TEST_F(SettingsMenuTest, AVolumeChangeIsHeardInTheMixAtOnce) {
    // A steady tone, with the menu's own tune silenced and the buttons' clicks let die away
    // (a tenth of a second), so the mix's peak is the tone's level times its bus volume.
    game.object(scenes::MenuMusicPlayer::kObjectName).setActive(false);
    auto& band = game->createObject("Band").addComponent<engine::AudioSource>();
    band.bus = engine::AudioBus::Music;
    band.loop = true;
    // With each sample at 0.5, the block mixed last has the same peak wherever playback stands,
    // and looping keeps the tone going however many frames the presses take.
    band.clip = engine::AudioClip::fromSamples("tone", std::vector<float>(44100, 0.5f));
    band.play();
    game->runFrames(6);
    engine::SilentAudioBackend& mix = *audio().silentBackend();
    EXPECT_NEAR(mix.lastPeak(), 0.5f * 0.8f, 1e-4f);
    pressTimes("MusicDown", 6);
    // Six steps took music from 0.8 to 0.2, so the peak should fall from 0.4 to 0.1. The six
    // presses made new clicks, and these frames let them die away before the peak is read.
    game->runFrames(6);
    EXPECT_NEAR(mix.lastPeak(), 0.5f * 0.2f, 1e-4f);
    pressTimes("EffectsDown", 10);
    // Moves the playing source to the bus that ten steps took from 1 to 0. Music is still at 0.2,
    // so silence shows that the source now follows the effects volume.
    band.bus = engine::AudioBus::Effects;
    game->runFrames(6);
    EXPECT_FLOAT_EQ(mix.lastPeak(), 0.0f) << "effects turned right down";
}

TEST_F(SettingsMenuTest, ChoicesSurviveARestart) {
    pressTimes("MusicDown", 5);
    pressTimes("EffectsDown", 2);
    pressTimes("SensitivityDown", 2);
    game.press(mainmenu::kInvertYButton);
    game.press(mainmenu::kQualityButton);

    game.restart();
    game.enter("mainmenu1");
    // Checked before the settings window is opened, so the stored volumes have to reach the audio
    // buses without it. Music is 0.8 less five steps of 0.1, which is 0.3, and effects are 1 less
    // two steps, which is 0.8.
    EXPECT_FLOAT_EQ(audio().busVolume(engine::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio().busVolume(engine::AudioBus::Effects), 0.8f);
    const PlayerOptions after = stored();
    EXPECT_FLOAT_EQ(after.mouseSensitivity, 0.5f);
    EXPECT_TRUE(after.invertY);
    EXPECT_EQ(after.quality, PlayerOptions::Quality::Low);
    game.press(mainmenu::kSettingsButton);
    EXPECT_EQ(shownText("MusicValue"), "30%");
    EXPECT_EQ(shownText("SensitivityValue"), "0.5x");
    EXPECT_EQ(game.component<engine::Text>(mainmenu::kInvertYButton).text, "ON");
}

TEST_F(SettingsMenuTest, TheMenuTunePlaysOnTheMusicVolumeThroughTheMenusAndFadesInALevel) {
    // The reference is taken once and used in the shop and the level too, so this test relies on
    // the tune's object being kept alive across scene changes.
    auto& tune = game.component<engine::AudioSource>(scenes::MenuMusicPlayer::kObjectName);
    EXPECT_EQ(tune.bus, engine::AudioBus::Music);
    EXPECT_TRUE(tune.isPlaying()) << "from the frame after the menu's first";
    game.press(mainmenu::kSettingsDoneButton);
    game.press(mainmenu::kPlayButton);
    game->step();
    ASSERT_EQ(game->activeSceneName(), "InAPp");
    EXPECT_TRUE(tune.isPlaying()) << "the same tune carries on into the shop";
    EXPECT_GT(tune.time(), 0.0f);
    game.press(scenes::shop::kPlayButton);
    game->step();
    ASSERT_EQ(game->activeSceneName(), "LevelSelect");
    game->loadSceneNow("GamePlay");
    // Allows a second of game time after the level loads, since the tune fades out and need not
    // stop in the first frame.
    game->runGameSeconds(1.0);
    EXPECT_FALSE(tune.isPlaying()) << "a level plays its own ambience";
}

}  // namespace
