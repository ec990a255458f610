#include <gtest/gtest.h>

#include <vector>

#include "levelplay/PlayerHealth.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcRegistry.hpp"
#include "tests/levelplay/LevelScene.hpp"

namespace {

using adclients::AdKind;
using levelplay_test::LevelScene;

constexpr double kInterstitialSeconds = 5.0;

std::vector<glm::vec3> npcPositions(engine::Engine& game) {
    std::vector<glm::vec3> at;
    for (npc::Npc* n : npc::activeNpcs(game)) {
        at.push_back(n->object().transform().position());
    }
    return at;
}

// The first level with the ad networks up and an interstitial put on the screen, as a network
// shows one; the level has been running a moment, so its animals are on the move.
class AdPauseTest : public ::testing::Test {
protected:
    AdPauseTest() : scene_(LevelScene::Setup{1, 0, 0, true}) { scene_.stepSeconds(1.0); }

    adclients::AdScreen& screen() {
        return scene_.engine().services().get<adclients::AdClients>().screen();
    }
    void showInterstitial() {
        adclients::AdScreen::Presentation p;
        p.ad = {"admob", AdKind::Interstitial, "unit-1", kInterstitialSeconds};
        p.onClosed = [this](bool) { ++closes_; };
        screen().present(std::move(p));
    }
    // The player looks at the ad for that long, its count-down running on real time.
    void watch(double seconds) {
        const double frame = scene_.engine().config().fixedFrameTime;
        for (double t = 0.0; t < seconds; t += frame) {
            screen().advance(frame);
            scene_.engine().step();
        }
    }
    double gameTime() { return scene_.engine().time().time(); }

    LevelScene scene_;
    int closes_ = 0;
};

TEST_F(AdPauseTest, TheLevelStandsStillUnderAnInterstitialAndPlaysOnOnceItIsClosed) {
    ASSERT_FALSE(npc::activeNpcs(scene_.engine()).empty());
    showInterstitial();
    scene_.stepFrames(1);  // the frame in which the ad came up plays to its end
    const float health = scene_.health().currentHealth;
    const std::vector<glm::vec3> npcs = npcPositions(scene_.engine());
    const double time = gameTime();

    watch(kInterstitialSeconds + 1.0);
    ASSERT_TRUE(screen().showing().has_value()) << "an interstitial waits for its close";
    EXPECT_TRUE(screen().showing()->closable());
    EXPECT_TRUE(scene_.engine().paused());
    EXPECT_EQ(scene_.health().currentHealth, health);
    EXPECT_EQ(npcPositions(scene_.engine()), npcs);
    EXPECT_EQ(gameTime(), time);

    screen().close();
    scene_.stepFrames(60);
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(scene_.engine().paused());
    EXPECT_NEAR(gameTime() - time, 1.0, 1e-6);
    EXPECT_LT(scene_.health().currentHealth, health);
    EXPECT_NE(npcPositions(scene_.engine()), npcs);
}

TEST_F(AdPauseTest, AnAdClosingLeavesAGameWhoseWindowIsAwayPaused) {
    showInterstitial();
    scene_.stepFrames(1);
    scene_.engine().setPaused(engine::PauseReason::WindowInactive, true);
    watch(kInterstitialSeconds);
    screen().close();
    const double time = gameTime();
    scene_.stepFrames(30);
    EXPECT_TRUE(scene_.engine().paused(engine::PauseReason::WindowInactive));
    EXPECT_EQ(gameTime(), time);

    scene_.engine().setPaused(engine::PauseReason::WindowInactive, false);
    scene_.stepFrames(30);
    EXPECT_FALSE(scene_.engine().paused());
    EXPECT_GT(gameTime(), time);
}

}  // namespace
