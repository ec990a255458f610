/*
 * Drives the whole game with a bot from the main menu through levels and checks what the player
 * ends up with: scenes passed, coins, stars, open levels and the save file. The bot acts before
 * each engine step, either in a loop written out in the test, which can then watch every frame, or
 * through its own run call. The helpers read the level buttons, so they need a scene that has
 * them. Two tests restart the game on the same folder and compare the loaded progress with what
 * was earned.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/engine/Files.hpp"
#include "progress/LevelDataCodec.hpp"
#include "progress/LevelManger.hpp"
#include "progress/Levels.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/FlowBot.hpp"
#include "scenes/FlowLevelPlayer.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using menus_test::MenuGame;

class FlowEndToEndTest : public ::testing::Test {
protected:
    // Matches the object's name with the level number in decimal, so level 2 is the object named
    // "2". Callers look the button up again at each use instead of keeping the reference, since a
    // scene change or restart replaces the buttons. A missing button throws, which fails the test.
    progress::Levels& levelButton(int level) {
        for (progress::Levels* button : game->findObjectsOfType<progress::Levels>()) {
            if (button->object().name() == std::to_string(level)) {
                return *button;
            }
        }
        throw std::runtime_error("no button for level " + std::to_string(level));
    }
    int starsShown(int level) {
        int shown = 0;
        // An empty slot or an inactive star adds 0, so two active stars and one inactive one give
        // 2.
        for (const auto& star : levelButton(level).Stars) {
            shown += star && star->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    bool markerShown(int level) {
        const auto& marker = levelButton(level).CurrentLevel;
        return marker && marker->activeSelf();
    }
    void expectLevelTwoOpenAndLevelOneCredited() {
        // A fatal check leaves only this helper, not the test that called it. It keeps the last
        // line from going through a null manager.
        ASSERT_TRUE(progress::LevelManger::ins);
        EXPECT_TRUE(levelButton(2).Unlock);
        EXPECT_TRUE(levelButton(2).btn->interactable);
        EXPECT_FALSE(levelButton(3).btn->interactable);
        // Stars counts from zero while the buttons count from one, so level 1 has its stars at
        // index 0.
        EXPECT_EQ(progress::LevelManger::ins->Stars.at(0), 3);
    }

    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

TEST_F(FlowEndToEndTest, FromTheMainMenuThroughLevelOneAndBackAfterARestart) {
    scenes::FlowBot bot(*game, 1, 1, scenes::levelBotPlayer());
    game->loadSceneNow("mainmenu1");
    std::vector<std::string> screens = {game->activeSceneName()};
    // The cap is 60 * 60 * 6 = 21600 frames. A bot that gets stuck then fails the check after the
    // loop instead of running forever.
    for (int frame = 0; frame < 60 * 60 * 6 && !bot.finished(); ++frame) {
        bot.beforeFrame();
        game->step();
        // Notes a scene only when it differs from the last one noted, so a scene that stays up for
        // many frames gives one entry, while the return to LevelSelect gives a second.
        if (screens.back() != game->activeSceneName()) {
            screens.push_back(game->activeSceneName());
        }
    }
    ASSERT_TRUE(bot.finished());
    std::vector<std::string> expected = {"mainmenu1", "InAPp",    "LevelSelect",
                                         "Loading",   "GamePlay", "LevelSelect"};
    EXPECT_EQ(screens, expected);
    ASSERT_EQ(bot.results().size(), 1u);
    const scenes::FlowLevelResult& level1 = bot.results()[0];
    EXPECT_EQ(level1.outcome, "won");
    EXPECT_EQ(level1.coinsAfter - level1.coinsBefore, 500);
    EXPECT_TRUE(level1.saved);
    EXPECT_EQ(game->prefs().getInt(keys::Policy, keys::PolicyNotAgreed), keys::PolicyAgreed);
    EXPECT_EQ(game->prefs().getInt(keys::PlayerIndex, -1), 0);
    expectLevelTwoOpenAndLevelOneCredited();
    // The current level is worked out once a run, so level 1 keeps its marker until the next
    // launch and shows no stars yet.
    EXPECT_TRUE(markerShown(1));
    EXPECT_EQ(starsShown(1), 0);

    // The app starts again on the same data folder: the save file brings the progress back, and
    // now level 2 is the current one and level 1 shows its three stars.
    game.restart();
    game.enter("LevelSelect");
    expectLevelTwoOpenAndLevelOneCredited();
    EXPECT_EQ(starsShown(1), 3);
    EXPECT_FALSE(markerShown(1));
    EXPECT_TRUE(markerShown(2));
    // level1 comes from the bot's results and not from the engine that restart() destroyed, so it
    // can serve as the expected balance for the new one.
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), level1.coinsAfter);
}

// A player who closes the app on the win panel, without pressing anything, keeps the level the
// coins were paid for.
TEST_F(FlowEndToEndTest, TheWinIsSavedWhenTheWinPanelOpens) {
    scenes::FlowBot bot(*game, 1, 1, scenes::levelBotPlayer());
    game->loadSceneNow("mainmenu1");
    const std::int32_t coinsBefore = game.wallet().getCoins(keys::Coins);
    // Stopped the frame the panel opens: the bot would answer it a few frames later.
    bool panelUp = false;
    for (int frame = 0; frame < 60 * 60 * 6 && !panelUp; ++frame) {
        bot.beforeFrame();
        game->step();
        // May be null in the menus before a level is up, so the pointer is tested before its
        // panel. Fetching it again each frame avoids holding a level across a scene change.
        auto* level = levelplay::GamePlayz::ins.get();
        panelUp = level != nullptr && levelplay::isActive(level->WinLevelUp);
    }
    ASSERT_TRUE(panelUp);
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), coinsBefore + 500);
    // Reads the file itself, so the check does not depend on what the manager holds in memory. If
    // the file cannot be read, the codec is given an empty vector.
    const auto saved =
        progress::LevelDataCodec::read(engine::Files::readAll(dir / "data" / "LevelData.dat")
                                           .value_or(std::vector<std::uint8_t>{}));
    ASSERT_TRUE(saved.has_value());
    // Index 1 is level 2, opened by the win, while index 0 on the next line is level 1, which
    // earned the stars.
    EXPECT_TRUE(saved->Levels.at(1));
    EXPECT_EQ(saved->Stars.at(0), 3);
    EXPECT_TRUE(progress::LevelManger::ins->savedToDisk());

    game.restart();
    game.enter("LevelSelect");
    expectLevelTwoOpenAndLevelOneCredited();
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), coinsBefore + 500);
}

TEST_F(FlowEndToEndTest, GoesOnToTheNextLevelAfterEachWin) {
    scenes::FlowBot bot(*game, 1, 2, scenes::levelBotPlayer());
    game->loadSceneNow("mainmenu1");
    bot.run(60 * 60 * 12);
    ASSERT_TRUE(bot.finished());
    ASSERT_EQ(bot.results().size(), 2u);
    EXPECT_EQ(bot.results()[0].level, 1);
    EXPECT_EQ(bot.results()[1].level, 2);
    EXPECT_EQ(bot.results()[1].outcome, "won");
    // Level 2 starts with the balance level 1 ended on, so nothing is paid or taken between the
    // two.
    EXPECT_EQ(bot.results()[1].coinsBefore, bot.results()[0].coinsAfter);
    EXPECT_TRUE(levelButton(3).btn->interactable);
    EXPECT_EQ(progress::LevelManger::ins->Stars.at(1), 3);
}

TEST_F(FlowEndToEndTest, ALockedLevelEndsTheRunWithoutPlaying) {
    scenes::FlowBot bot(*game, 3, 4, scenes::levelBotPlayer());
    game->loadSceneNow("mainmenu1");
    bot.run(60 * 60);
    ASSERT_TRUE(bot.finished());
    // The bot was given levels 3 to 4 but stops at the first locked one: one result for level 3,
    // none for level 4.
    ASSERT_EQ(bot.results().size(), 1u);
    EXPECT_EQ(bot.results()[0].level, 3);
    EXPECT_EQ(bot.results()[0].outcome, "locked");
    EXPECT_EQ(game->activeSceneName(), "LevelSelect");
    EXPECT_EQ(game->prefs().getInt(keys::CurrentLevel), 0) << "no level was started";
}

}  // namespace
