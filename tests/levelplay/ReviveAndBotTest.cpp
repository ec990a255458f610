#include <gtest/gtest.h>

#include "ads/AdsSequence.hpp"
#include "ads/adAvailable.hpp"
#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "scenes/bot/LevelBot.hpp"
#include "tests/levelplay/LevelScene.hpp"

namespace {

using levelplay_test::componentOf;
using levelplay_test::LevelScene;

struct VideoCase {
    bool deadFirst;
};

// The ad sequencer raises its completion event when a rewarded video was watched to the end;
// the level takes the revive on the main thread at the next frame, dead or alive.
TEST(Revive, FinishedVideoRevivesWithFortyPercent) {
    for (const auto c : {VideoCase{true}, VideoCase{false}}) {
        SCOPED_TRACE(c.deadFirst ? "dead" : "alive");
        LevelScene scene(3);
        auto& level = scene.level();
        auto& health = scene.health();
        if (c.deadFirst) {
            // The video button takes presses while a network has a video ready.
            ads::adAvailable::AdmobRewardLoaded.set(ads::RewardStatus::Loaded);
            health.DamagePlayer(200.0f);
            scene.stepFrames(1);
            ASSERT_TRUE(scene.press("ReviveVideo"));
            ads::adAvailable::resetStatuses();
            EXPECT_TRUE(level.ad);
            EXPECT_TRUE(level.RevivePanel->activeSelf());  // the panel waits for the reward
        }
        ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
        EXPECT_EQ(health.isDead, c.deadFirst);  // nothing happens on the raising thread
        scene.stepFrames(2);
        EXPECT_FALSE(health.isDead);
        EXPECT_EQ(health.currentHealth, 40.0f);
        EXPECT_TRUE(level.Lowhpinstructions->activeSelf());
        EXPECT_TRUE(componentOf<engine::Animator>(scene.predator()).getBool("Revive"));
        EXPECT_EQ(scene.predator().tag(), "Player");
        EXPECT_FALSE(level.RevivePanel->activeSelf());
    }
}

TEST(Revive, VideoFromTheSandboxAdNetworkRevivesWithForty) {
    LevelScene scene(LevelScene::Setup{3, 0, 0, true});
    ASSERT_TRUE(ads::AdsSequence::instance);
    auto& health = scene.health();
    health.DamagePlayer(200.0f);
    scene.stepFrames(1);
    ASSERT_TRUE(scene.press("ReviveVideo"));
    auto& screen = scene.engine().services().get<adclients::AdClients>().screen();
    ASSERT_TRUE(scene.stepUntilDelivered([&] { return screen.showing().has_value(); }));
    EXPECT_TRUE(health.isDead);  // no reward before the video is over
    screen.watchToEnd();
    ASSERT_TRUE(scene.stepUntilDelivered([&] { return !health.isDead; }));
    EXPECT_EQ(health.currentHealth, 40.0f);
    EXPECT_EQ(scene.coins(), 0);
    EXPECT_FALSE(scene.level().RevivePanel->activeSelf());
}

TEST(LevelBot, TakesTheVideoReviveWhenKilled) {
    LevelScene scene(LevelScene::Setup{3, 0, 0, true});
    scenes::bot::LevelBot bot(scene.engine());
    scene.health().DamagePlayer(200.0f);
    scene.stepFrames(1);
    ASSERT_TRUE(scene.level().RevivePanel->activeSelf());
    ASSERT_TRUE(scene.stepUntilDelivered([&] {
        bot.beforeFrame();
        return !scene.health().isDead;
    }));
    // 40 from the video, and at once the point the regeneration saved up while the 5-s ad ran.
    EXPECT_EQ(scene.health().currentHealth, 41.0f);
    EXPECT_EQ(bot.revives(), 1u);
    EXPECT_EQ(bot.outcome(), scenes::bot::LevelBot::Outcome::Playing);
}

TEST(LevelBot, WinsTheFirstLevelAndPressesNext) {
    LevelScene scene(1);
    scenes::bot::LevelBot bot(scene.engine());
    const double start = scene.engine().time().time();
    while (bot.outcome() == scenes::bot::LevelBot::Outcome::Playing &&
           scene.engine().time().time() - start < 300.0) {
        bot.beforeFrame();
        if (bot.outcome() == scenes::bot::LevelBot::Outcome::Playing) {
            scene.engine().step();
        }
    }
    ASSERT_EQ(bot.outcome(), scenes::bot::LevelBot::Outcome::Won);
    EXPECT_GE(bot.kills(), scene.level().targets[0]);
    EXPECT_EQ(scene.coins(), 500);
    EXPECT_EQ(scene.engine().pendingScene(), std::optional<std::string>("LevelSelect"));
}

}  // namespace
