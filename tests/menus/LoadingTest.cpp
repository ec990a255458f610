/*
 * Checks the timed waits of the loading scene and of two loading panels by running game time to
 * just before and just after each is due. The panels go into a small scene made by the test, and
 * the Ref it hands back turns false once the panel object is gone. They differ at time scale 0:
 * one sets the scale back to 1 and counts down, the other leaves it alone and waits.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/loadingPanel.hpp"
#include "menus/loadingPnl.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using menus_test::MenuGame;

class LoadingTest : public ::testing::TestWithParam<int> {
protected:
    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

TEST_P(LoadingTest, OpensTheLevelOneSecondAfterItOpens) {
    game->prefs().setInt(keys::CurrentLevel, GetParam());
    // An empty stand-in for the level: only the change of scene matters here.
    game->registerScene("GamePlay", [](engine::Engine&) {});
    game.enter("Loading");
    // The change is due at one second: 0.95 falls short of it, and 0.1 more makes 1.05, just past
    // it.
    game->runGameSeconds(0.95);
    EXPECT_EQ(game->activeSceneName(), "Loading");
    game->runGameSeconds(0.1);
    EXPECT_EQ(game->activeSceneName(), "GamePlay");
}

INSTANTIATE_TEST_SUITE_P(WhateverLevel, LoadingTest, ::testing::Values(0, 1, 25, 999));

// A scene of its own with one timed panel, entered at the given time scale.
class TimedPanelTest : public ::testing::Test {
protected:
    template <class Panel>
    engine::Ref<engine::Object> openPanel(double timeScale) {
        game->registerScene(
            "PanelScene", [](engine::Engine& e) { e.createObject("Panel").addComponent<Panel>(); });
        // Set before the load, so the panel already meets this scale when it starts. No frame is
        // stepped here; each test decides when the first one runs.
        game->time().setTimeScale(timeScale);
        game->loadSceneNow("PanelScene");
        return game->find("Panel")->ref();
    }

    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

TEST_F(TimedPanelTest, LoadingPanelResumesNormalSpeedAndGoesAfterSevenSeconds) {
    auto panel = openPanel<menus::loadingPanel>(0.0);
    game->step();
    EXPECT_DOUBLE_EQ(game->time().timeScale(), 1.0);
    game->runGameSeconds(6.9);
    EXPECT_TRUE(panel);
    game->runGameSeconds(0.2);
    EXPECT_FALSE(panel);
}

TEST_F(TimedPanelTest, LoadingPnlWaitsForGameTime) {
    auto panel = openPanel<menus::loadingPnl>(0.0);
    // These 1800 frames at scale 0 add no game time, so the full seven seconds still lie ahead
    // once the scale is 1: the panel is there at 6.9 and gone by 7.1.
    game->runFrames(60 * 30);
    EXPECT_TRUE(panel) << "removed while the game stood still";
    EXPECT_DOUBLE_EQ(game->time().timeScale(), 0.0);
    game->time().setTimeScale(1.0);
    game->runGameSeconds(6.9);
    EXPECT_TRUE(panel);
    game->runGameSeconds(0.2);
    EXPECT_FALSE(panel);
}

TEST_F(TimedPanelTest, LoadingPnlAtNormalSpeedGoesAfterSevenSeconds) {
    auto panel = openPanel<menus::loadingPnl>(1.0);
    game->step();
    game->runGameSeconds(6.9);
    EXPECT_TRUE(panel);
    game->runGameSeconds(0.2);
    EXPECT_FALSE(panel);
}

}  // namespace
