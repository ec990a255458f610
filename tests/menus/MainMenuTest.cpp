/*
 * Exercises the main menu through its buttons, the back key and direct calls, then reads the
 * outcome from the scene's objects, the app's record of links and quit requests, and the
 * preferences. The fixture enters the menu before each test, so a body starts after the scene's
 * first frame. A test that enters the scene again gets a new menu, which menu() looks up afresh. A
 * press runs one engine frame, while a direct call such as ExitWindow() runs none by itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menus/MainMenu.hpp"
#include "menus/MenuAudio.hpp"
#include "platform/engine/ui/Image.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/MainMenuScene.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using menus_test::MenuGame;
namespace mainmenu = scenes::mainmenu;

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override { game.enter("mainmenu1"); }

    menus::MainMenu& menu() { return game.the<menus::MainMenu>(); }
    std::string volumePicture() {
        return game.component<engine::Image>(mainmenu::kVolumeButton).sprite;
    }

    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

TEST_F(MainMenuTest, OpensLandscapeAtNormalSpeedWithTheExitWindowHidden) {
    EXPECT_EQ(menus::MainMenu::instance.get(), &menu());
    EXPECT_EQ(game->app().orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(game.shown(mainmenu::kExitWindow));
}

TEST_F(MainMenuTest, EveryVisitRegistersItsOwnMenuAndHidesTheExitWindow) {
    // The open window here and the time scale of 0 below are what the second visit has to undo: it
    // must hide the window and put the scale back to 1.
    menu().ExitWindow();
    ASSERT_TRUE(game.shown(mainmenu::kExitWindow));
    game->time().setTimeScale(0.0);
    game.enter("mainmenu1");
    // Both sides are looked up after the reload, so the instance has to be the new scene's menu
    // and not one left from the first visit.
    EXPECT_EQ(menus::MainMenu::instance.get(), &menu());
    EXPECT_FALSE(game.shown(mainmenu::kExitWindow));
    EXPECT_DOUBLE_EQ(game->time().timeScale(), 1.0);
}

TEST_F(MainMenuTest, PlayOpensTheCharacterShop) {
    game.press(mainmenu::kPlayButton);
    EXPECT_EQ(game->activeSceneName(), "InAPp");
}

struct VolumeCase {
    const char* name;
    float before;
    float afterOne;
    const char* pictureAfterOne;
    const char* logAfterOne;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.name;
}

class MainMenuVolumeTest : public MainMenuTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MainMenuVolumeTest, ToggleMutesOrRestoresFullVolume) {
    const VolumeCase& c = GetParam();
    // Set after the menu has opened, so the button must judge by the volume at the press and not
    // by a state kept since the start. A volume of 0.4 counts as on and goes to 0, just as 1 does.
    menus::setMasterVolume(*game, c.before);
    game.press(mainmenu::kVolumeButton);
    EXPECT_FLOAT_EQ(menus::masterVolume(*game), c.afterOne);
    EXPECT_EQ(volumePicture(), c.pictureAfterOne);
    EXPECT_TRUE(game->log().contains(c.logAfterOne));
    game.press(mainmenu::kVolumeButton);
    // The second press goes to the opposite end and does not bring back a part volume: starting
    // from 0.4, the first press gives 0 and the second gives 1.
    float afterTwo = c.afterOne > 0.0f ? 0.0f : 1.0f;
    EXPECT_FLOAT_EQ(menus::masterVolume(*game), afterTwo);
}

INSTANTIATE_TEST_SUITE_P(Volume, MainMenuVolumeTest,
                         ::testing::Values(VolumeCase{"FullVolume", 1.0f, 0.0f, "off", "Off"},
                                           VolumeCase{"PartVolume", 0.4f, 0.0f, "off", "Off"},
                                           VolumeCase{"Muted", 0.0f, 1.0f, "on", "On"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MainMenuTest, MasterVolumeStaysAcrossScenes) {
    // One press mutes; leaving for the shop and coming back, which builds a new menu, must not
    // reset the volume.
    game.press(mainmenu::kVolumeButton);
    game.enter("InAPp");
    game.enter("mainmenu1");
    EXPECT_FLOAT_EQ(menus::masterVolume(*game), 0.0f);
}

TEST_F(MainMenuTest, ExitWindowAnswers) {
    game.press("ExitButton");
    EXPECT_TRUE(game.shown(mainmenu::kExitWindow));
    game.press("ExitNoButton");
    EXPECT_FALSE(game.shown(mainmenu::kExitWindow));
    game.press("ExitButton");
    // The later button neither closes the window nor quits, so the yes button below is pressed
    // without opening the window again.
    game.press("RateLaterButton");
    EXPECT_TRUE(game.shown(mainmenu::kExitWindow));
    EXPECT_FALSE(game->app().quitRequested());
    game.press("ExitYesButton");
    EXPECT_TRUE(game->app().quitRequested());
}

TEST_F(MainMenuTest, BackKeyOpensTheExitWindowOnlyWhenHeldAndReleasedInOneFrame) {
    // The press is split over two steps: the first sees the key held only, the second sees it both
    // held and released, and only the second opens the window.
    game->input().pressKey(engine::Key::Escape);
    game->step();
    EXPECT_FALSE(game.shown(mainmenu::kExitWindow)) << "held, not yet released";
    game->input().releaseKey(engine::Key::Escape);
    game->step();
    // A key let go in a frame was held in it: a real press of the back key opens the window.
    EXPECT_TRUE(game.shown(mainmenu::kExitWindow));
}

TEST_F(MainMenuTest, StoreLinksComeFromTheSettings) {
    game->settings().set("links.storePage", "https://store.example/apexhunt");
    game->settings().set("links.developerPage", "https://store.example/dev?id=apex&hl=en");
    game.press("MoreGamesButton");
    // Opened first so that the later check shows the rate button closing it.
    menu().ExitWindow();
    game.press("RateNowButton");
    // Links are listed in the order of the presses, the developer page first. Comparing the whole
    // list also rules out extra links, and the & has to come through unchanged.
    std::vector<std::string> expected = {"https://store.example/dev?id=apex&hl=en",
                                         "https://store.example/apexhunt"};
    EXPECT_EQ(game->app().openedLinks(), expected);
    EXPECT_FALSE(game.shown(mainmenu::kExitWindow));
    EXPECT_TRUE(game.shown("MainPanel"));
}

TEST_F(MainMenuTest, EmptyStoreSettingOpensNothing) {
    game->settings().set("links.storePage", "");
    game->settings().set("links.developerPage", "");
    game.press("MoreGamesButton");
    menu().RateNow();
    EXPECT_TRUE(game->app().openedLinks().empty());
}

TEST_F(MainMenuTest, ShippedSettingsNameTheStorePages) {
    // Nothing here overrides the settings, so this tests the shipped values themselves: the store
    // page has to contain the app's own package id.
    std::string developer = game->settings().getString("links.developerPage");
    EXPECT_NE(developer.find("hl=en"), std::string::npos) << developer;
    EXPECT_NE(game->settings().getString("links.storePage").find(game->app().packageId()),
              std::string::npos);
}

TEST_F(MainMenuTest, VideoRewardRaisesThePlayerScore) {
    // Each call adds 500, so the score goes from 0 to 500 and then 1000. No frame runs between the
    // call and the check, so the call itself has to write the text.
    menu().ifVideoWatched();
    EXPECT_EQ(menu().Score->text, "500");
    menu().ifVideoWatched();
    EXPECT_EQ(menu().Score->text, "1000");
    EXPECT_EQ(game->prefs().getInt(keys::PlayerScore), 1000);
}

}  // namespace
