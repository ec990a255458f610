/*
 * Plays levels through to their outcomes: set-up from a stored level and skin, winning, dying and
 * reviving, pausing, and the scenes that the panel buttons ask for. Each case builds its own
 * LevelScene and acts on it by putting a person in the jaws, dealing damage or pressing a named
 * button. It then reads the level's public fields, the panels, the coins, the time scale or the
 * log. Several results come only after a delay in game time, so the scene must be stepped past
 * that delay before they are checked.
 */
#include <gtest/gtest.h>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerAttack.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/render/ProceduralTextures.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcRegistry.hpp"
#include "tests/levelplay/LevelScene.hpp"

namespace {

using levelplay_test::componentOf;
using levelplay_test::LevelScene;

// An empty reference counts as not active. Only the object's own flag is read, so a panel under a
// hidden parent would still count as active.
bool active(const engine::Ref<engine::Object>& o) {
    return o && o->activeSelf();
}

// Catches a living person by putting it in the predator's jaws; returns once it is dead.
void catchPerson(LevelScene& scene) {
    npc::Npc& person = scene.firstNpc("Respawn");
    scene.putInJaws(person.object());
    // A failed ASSERT leaves only this helper, not the calling test, so the caller goes on and
    // checks a person who was not caught. The wait is limited to 30 frames.
    ASSERT_TRUE(scene.stepUntil([&] { return person.dead(); }, 30));
}

struct SetupCase {
    int level;
    bool beach;
    bool attackButton;
    bool tutorial;
};

TEST(LevelSetUp, MapButtonTutorialGroupAndSpawnFollowTheLevel) {
    // One beach level with the tutorial and no attack button, then two jungle levels with the
    // button, the second being the last level in the tables.
    for (const SetupCase c : {SetupCase{1, true, false, true}, SetupCase{3, false, true, false},
                              SetupCase{25, false, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelScene scene(c.level);
        auto& level = scene.level();
        EXPECT_EQ(level.indexLevel, c.level);
        EXPECT_EQ(active(level.Beach), c.beach);
        EXPECT_EQ(active(level.Villagejungle), !c.beach);
        EXPECT_EQ(active(level.AttackBtn), c.attackButton);
        EXPECT_EQ(active(level.tutorial), c.tutorial);
        // Levels count from 1 and the tables from 0, so level 3 uses entry 2 of the groups,
        // targets, instructions and spawn points. Exactly that one group may be active.
        for (std::size_t i = 0; i < level.Level.size(); ++i) {
            EXPECT_EQ(active(level.Level[i]), static_cast<int>(i) == c.level - 1);
        }
        EXPECT_EQ(level.countEnemies, level.targets[static_cast<std::size_t>(c.level - 1)]);
        EXPECT_EQ(level.LevelInstructionText->text,
                  level.LevelInstruction[static_cast<std::size_t>(c.level - 1)]);
        const glm::vec3 spawn = level.pos[static_cast<std::size_t>(c.level - 1)].position;
        EXPECT_LT(glm::distance(scene.predator().transform().position(), spawn), 0.5f);
        EXPECT_EQ(componentOf<levelplay::PlayerAttack>(scene.predator()).isStopToAttack, true);
    }
}

struct OutOfTableCase {
    std::optional<int> level;
    int skin;
    const char* errorWord;  // what the error line names; empty: no error
};

TEST(LevelSetUp, LevelOrSkinOutsideTheTablesFallsBackWithAnErrorLine) {
    // The bad rows lie on both sides of each table, and one has no stored level at all. The last
    // row is valid and must log neither error, which shows that the messages are not simply always
    // written.
    const OutOfTableCase cases[] = {{0, 0, "CurrentLevel"},
                                    {-3, 0, "CurrentLevel"},
                                    {26, 0, "CurrentLevel"},
                                    {std::nullopt, 0, "CurrentLevel"},
                                    {2, -1, "PlayerIndex"},
                                    {2, 99, "PlayerIndex"},
                                    {2, 3, ""}};
    const auto skins = engine::ProceduralTextures::skinNames();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("level ") + (c.level ? std::to_string(*c.level) : "unset") +
                     " skin " + std::to_string(c.skin));
        LevelScene scene(LevelScene::Setup{c.level, c.skin, 0});
        auto& level = scene.level();
        // Each fallback leaves the other value alone: level 26 with skin 0 becomes level 1 with
        // skin 0, while level 2 with skin 99 stays level 2 and takes skin 0.
        const bool badLevel = !c.level || *c.level < 1 || *c.level > 25;
        EXPECT_EQ(level.indexLevel, badLevel ? 1 : *c.level);
        EXPECT_EQ(active(level.Beach), true);  // levels 1 and 2 are beach levels
        const bool badSkin = c.skin < 0 || c.skin >= static_cast<int>(skins.size());
        EXPECT_EQ(level.pId, badSkin ? 0 : c.skin);
        auto* body = scene.predator().getComponentInChildren<engine::SkinnedMeshRenderer>(true);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body == nullptr ? std::string() : body->material.mainTexture,
                  skins[static_cast<std::size_t>(level.pId)]);
        // Both words are counted in every case, so an error about the wrong setting, or the same
        // error logged twice, fails as well.
        int levelErrors = 0;
        int skinErrors = 0;
        for (const auto& line : scene.engine().log().lines()) {
            if (line.level == engine::LogLevel::Error) {
                levelErrors += line.text.find("CurrentLevel") != std::string::npos ? 1 : 0;
                skinErrors += line.text.find("PlayerIndex") != std::string::npos ? 1 : 0;
            }
        }
        EXPECT_EQ(levelErrors, std::string_view(c.errorWord) == "CurrentLevel" ? 1 : 0);
        EXPECT_EQ(skinErrors, std::string_view(c.errorWord) == "PlayerIndex" ? 1 : 0);
    }
}

TEST(LevelWin, LastKillCheckedTwiceInOneFramePaysOnceAndLogsOneSuccess) {
    LevelScene scene(1);
    auto& level = scene.level();
    scene.stepFrames(5);  // the analytics logger publishes itself at its first frame
    catchPerson(scene);
    EXPECT_EQ(level.countEnemies, level.targets[0] - 2);  // one for the catch, one for the death
    const std::string shown = level.countenemiesText->text;
    EXPECT_EQ(shown, std::to_string(level.countEnemies));
    // Two still needed: the next catch counts once itself and once through the death hook, and
    // both call the success test within the same frame.
    level.countEnemies = 2;
    // The balance is taken before the winning catch, so whatever the win pays, at once or later,
    // shows up in the difference.
    const int before = scene.coins();
    catchPerson(scene);
    EXPECT_EQ(level.countEnemies, 0);
    EXPECT_FALSE(level.count);
    EXPECT_EQ(level.countenemiesText->text, shown);  // the winning kill leaves the counter alone
    // The win panel is due about 2 s after the last kill: still hidden after 1.9 s, shown by 2.2
    // s.
    scene.stepSeconds(1.9);
    EXPECT_FALSE(active(level.WinLevelUp));
    scene.stepSeconds(0.3);
    EXPECT_TRUE(active(level.WinLevelUp));
    EXPECT_EQ(level.txt_LvlUp->text, "500");
    EXPECT_FALSE(active(level.mobileInput));
    EXPECT_FALSE(level.map->enabled());
    EXPECT_EQ(scene.predator().tag(), "Untagged");
    // Long enough for a second success, if the double check had started one, to pay and log too.
    // The balance must have risen by 500 once, not by 1000.
    scene.stepSeconds(5.0);
    EXPECT_EQ(scene.coins(), before + 500);
    EXPECT_EQ(scene.analyticsEvents("level_success"), 1u);
}

TEST(LevelWin, DeathDuringTheSuccessWaitStillEndsInTheWinPanel) {
    LevelScene scene(1);
    auto& level = scene.level();
    level.countEnemies = 2;
    catchPerson(scene);
    ASSERT_FALSE(level.count);
    // The order matters: the win is already decided and waiting when this deadly hit lands. The
    // revive panel opens, yet the pending win must still show its panel and pay its 500 at the end
    // of the wait.
    scene.health().DamagePlayer(200.0f);
    EXPECT_TRUE(scene.health().isDead);
    EXPECT_TRUE(active(level.RevivePanel));
    const int before = scene.coins();
    scene.stepSeconds(2.2);
    EXPECT_TRUE(active(level.WinLevelUp));
    EXPECT_EQ(scene.coins(), before + 500);
}

struct PaidReviveCase {
    int coins;
    bool revived;
    int coinsAfter;
};

TEST(Revive, PaidReviveNeedsAThousandCoins) {
    // A revive costs 1000: exactly 1000 leaves 0, and 2500 leaves 1500. With 999 the press fails
    // the level instead, nothing is taken and the failure pays 200, which makes 1199.
    for (const auto c : {PaidReviveCase{1000, true, 0}, PaidReviveCase{999, false, 1199},
                         PaidReviveCase{2500, true, 1500}}) {
        SCOPED_TRACE("coins " + std::to_string(c.coins));
        LevelScene scene(LevelScene::Setup{3, 0, c.coins});
        auto& level = scene.level();
        scene.health().DamagePlayer(200.0f);
        scene.stepFrames(1);
        ASSERT_TRUE(active(level.RevivePanel));
        EXPECT_FALSE(active(level.mobileInput));
        ASSERT_TRUE(scene.press("ReviveCoins"));
        EXPECT_FALSE(active(level.RevivePanel));
        EXPECT_EQ(scene.coins(), c.coinsAfter);
        EXPECT_EQ(active(level.WinFailed), !c.revived);
        EXPECT_EQ(scene.health().isDead, !c.revived);
        if (c.revived) {
            EXPECT_EQ(scene.health().currentHealth, 70.0f);
            EXPECT_EQ(scene.predator().tag(), "Player");
            EXPECT_TRUE(active(level.mobileInput));
        } else {
            EXPECT_EQ(level.txt_LvlFail->text, "200");
            // The failure does not have to slow the game at once; by 2.1 s later the time scale
            // must be down at the pause value.
            scene.stepSeconds(2.1);
            EXPECT_DOUBLE_EQ(scene.engine().time().timeScale(),
                             levelplay::GamePlayz::kPauseTimeScale);
        }
    }
}

TEST(Pause, PauseCrawlsAtThePauseScaleAndHidesThePredatorUntilResumed) {
    LevelScene scene(3);
    auto& level = scene.level();
    scene.stepSeconds(1.0);
    ASSERT_TRUE(scene.press("PauseBtn"));
    EXPECT_DOUBLE_EQ(scene.engine().time().timeScale(), 0.0003);
    EXPECT_TRUE(active(level.WinPause));
    EXPECT_FALSE(active(level.mobileInput));
    EXPECT_FALSE(level.map->enabled());
    EXPECT_EQ(scene.predator().tag(), "Untagged");
    const double before = scene.engine().time().time();
    scene.stepFrames(600);  // ten seconds of real time
    // Pausing slows the clock rather than stopping it: 600 frames are 10 s of real time and move
    // the game by only 0.003 s. Waits in game time therefore hardly advance.
    EXPECT_NEAR(scene.engine().time().time() - before, 10.0 * 0.0003, 1e-6);
    EXPECT_TRUE(level.LevelInstructionText->object().activeSelf());  // its 4.5 s have not passed
    // Without its Player tag the predator must not be anyone's target while the game is paused.
    for (npc::Npc* n : npc::activeNpcs(scene.engine())) {
        EXPECT_FALSE(n->currentTarget);
    }
    ASSERT_TRUE(scene.press("ResumeButton"));
    EXPECT_DOUBLE_EQ(scene.engine().time().timeScale(), 1.0);
    EXPECT_FALSE(active(level.WinPause));
    EXPECT_TRUE(active(level.mobileInput));
    EXPECT_EQ(scene.predator().tag(), "Player");
}

struct WayOutCase {
    const char* button;
    const char* panel;  // shown first, as the level would
    const char* scene;
};

TEST(LevelWaysOut, PanelButtonsRequestTheirScenes) {
    const WayOutCase cases[] = {{"ReplayButton", "WinFailed", "GamePlay"},
                                {"HomeButton", "WinFailed", "mainmenu1"},
                                {"PauseHomeButton", "WinPause", "mainmenu1"},
                                {"NextButton", "WinLevelUp", "LevelSelect"},
                                {"HomeButtonSuccess", "WinLevelUp", "mainmenu1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        LevelScene scene(2);
        auto& level = scene.level();
        const engine::Ref<engine::Object>* panels[] = {&level.WinFailed, &level.WinPause,
                                                       &level.WinLevelUp};
        // The panel that holds the button is opened by hand, without playing the level to that
        // point. The slow time scale is therefore set by hand as well.
        for (const auto* panel : panels) {
            if ((*panel)->name() == c.panel) {
                (*panel)->setActive(true);
            }
        }
        scene.engine().time().setTimeScale(levelplay::GamePlayz::kPauseTimeScale);
        ASSERT_TRUE(scene.press(c.button));
        // The press only files a request for the scene. The current level still exists, so its log
        // and time scale can be read afterwards.
        EXPECT_EQ(scene.engine().pendingScene(), std::optional<std::string>(c.scene));
        const bool replay = std::string(c.scene) == "GamePlay";
        EXPECT_EQ(scene.engine().log().count("replay"), replay ? 1u : 0u);
        // Only a replay restores the time scale; the menus restore it themselves.
        EXPECT_DOUBLE_EQ(scene.engine().time().timeScale(),
                         replay ? 1.0 : levelplay::GamePlayz::kPauseTimeScale);
    }
}

TEST(LevelWaysOut, RateOpensTheStorePage) {
    LevelScene scene(2);
    scene.level().WinLevelUp->setActive(true);
    ASSERT_TRUE(scene.press("RateButton"));
    const auto links = scene.engine().app().openedLinks();
    ASSERT_EQ(links.size(), 1u);
    // Only the package id is looked for in the link, so the rest of the address may change without
    // breaking the test.
    EXPECT_NE(links[0].find(scene.engine().app().packageId()), std::string::npos);
}

}  // namespace
