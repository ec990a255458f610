/*
 * Checks the main menu's privacy panel against the stored policy value: which values keep it up,
 * which hide it, and what the agree, quit and policy link buttons do. Each test owns a temporary
 * data folder and a game built on it, so a restart drops the engine but finds the same
 * preferences. The parameterized test stores its value before entering the scene, because the
 * panel is judged after that scene's first frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "menus/privacy.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/MainMenuScene.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using menus_test::MenuGame;
namespace mainmenu = scenes::mainmenu;

class ConsentTest : public ::testing::Test {
protected:
    // Must stay above the game: members are built in order and destroyed in reverse, so the folder
    // exists when the game opens on it and outlives the engine.
    testing_support::TempDir dir;
    MenuGame game{dir / "data"};
};

TEST_F(ConsentTest, AgreeingOnceHidesThePanelOnEveryLaterRun) {
    game.enter("mainmenu1");
    ASSERT_TRUE(game.shown(mainmenu::kPrivacyPanel));
    game.press(mainmenu::kAgreeButton);
    EXPECT_FALSE(game.shown(mainmenu::kPrivacyPanel));
    game.enter("mainmenu1");
    EXPECT_FALSE(game.shown(mainmenu::kPrivacyPanel));

    game.restart();
    game.enter("mainmenu1");
    EXPECT_FALSE(game.shown(mainmenu::kPrivacyPanel));
    EXPECT_EQ(game->prefs().getInt(keys::Policy, keys::PolicyNotAgreed), keys::PolicyAgreed);
}

TEST_F(ConsentTest, QuittingLeavesThePanelForTheNextLaunch) {
    game.enter("mainmenu1");
    game.press(mainmenu::kQuitButton);
    EXPECT_TRUE(game->app().quitRequested());
    // Quitting writes no policy value at all, so the next launch meets the same missing key as a
    // fresh install.
    EXPECT_FALSE(game->prefs().hasKey(keys::Policy));
    game.restart();
    game.enter("mainmenu1");
    EXPECT_TRUE(game.shown(mainmenu::kPrivacyPanel));
}

struct PolicyCase {
    const char* name;
    // nullopt leaves the key unwritten, which is not the same as 0: a missing key shows the panel,
    // a stored 0 hides it.
    std::optional<int> stored;
    bool shown;
};

void PrintTo(const PolicyCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsentPolicyTest : public ConsentTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(ConsentPolicyTest, PanelShowsOnlyWhileNotYetAgreed) {
    if (GetParam().stored) {
        game->prefs().setInt(keys::Policy, *GetParam().stored);
    }
    game.enter("mainmenu1");
    EXPECT_EQ(game.shown(mainmenu::kPrivacyPanel), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Policy, ConsentPolicyTest,
                         ::testing::Values(PolicyCase{"FreshInstall", std::nullopt, true},
                                           PolicyCase{"NotYetAgreed", 1, true},
                                           PolicyCase{"Agreed", 2, false},
                                           PolicyCase{"Zero", 0, false},
                                           PolicyCase{"Unknown", 7, false},
                                           PolicyCase{"Negative", -1, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ConsentTest, PolicyLinkOpensTheSettingOrNothing) {
    game.enter("mainmenu1");
    // The setting is changed while the scene is already open, so the button has to read it at the
    // press. The first press adds no link, which leaves exactly one after the second.
    game->settings().set("links.privacyPolicy", "");
    game.press(mainmenu::kPolicyButton);
    EXPECT_TRUE(game->app().openedLinks().empty());
    game->settings().set("links.privacyPolicy", "https://apexhunt.example/privacy");
    game.press(mainmenu::kPolicyButton);
    ASSERT_EQ(game->app().openedLinks().size(), 1u);
    EXPECT_EQ(game->app().openedLinks()[0], "https://apexhunt.example/privacy");
}

}  // namespace
