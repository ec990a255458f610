#include <gtest/gtest.h>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcHooks.hpp"
#include "tests/levelplay/LevelScene.hpp"

namespace {

using levelplay_test::componentOf;
using levelplay_test::LevelScene;

struct RateCase {
    int level;
    float start;
    double seconds;
    float expected;  // drain 1/s off attack levels, one point back every 1/1.5 s below full
};

TEST(PlayerHealth, DrainAndRegenerationRates) {
    const RateCase cases[] = {
        {1, 50.0f, 6.0, 50.0f - 6.0f + 9.0f},  // beach, no attack button: drains and regenerates
        {3, 50.0f, 6.0, 50.0f + 9.0f},         // attack level: regeneration only
        {3, 100.0f, 6.0, 100.0f},              // full health stays full
        {1, 100.0f, 6.0, 100.0f},  // regeneration outpaces the drain, so it hovers at full
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " from " + std::to_string(c.start));
        LevelScene scene(c.level);
        auto& health = scene.health();
        health.currentHealth = c.start;
        health.timer = 0.0f;
        // Keep the crowd away so that nobody is eaten meanwhile.
        scene.predator().transform().setPosition(glm::vec3(-60.0f, 0.0f, -60.0f));
        scene.stepSeconds(c.seconds);
        EXPECT_NEAR(health.currentHealth, c.expected, 1.05f);
        EXPECT_NEAR(health.healthBar->fillAmount, health.currentHealth / 100.0f, 1e-4f);
    }
}

TEST(PlayerHealth, FourNpcHitsKillFromFullHealth) {
    LevelScene scene(3);
    auto& health = scene.health();
    auto& hooks = scene.engine().services().get<npc::NpcHooks>();
    npc::Npc& hunter = scene.firstNpc("Enemy");
    for (int hit = 1; hit <= 3; ++hit) {
        hooks.onHit(hunter, scene.predator());
        EXPECT_EQ(health.currentHealth, 100.0f - 25.0f * static_cast<float>(hit));
        EXPECT_FALSE(health.isDead);
    }
    hooks.onHit(hunter, scene.predator());
    EXPECT_EQ(health.currentHealth, 0.0f);
    EXPECT_TRUE(health.isDead);
    EXPECT_EQ(scene.engine().log().count("damage"), 4u);
    EXPECT_EQ(scene.predator().tag(), "Untagged");
    EXPECT_TRUE(scene.level().RevivePanel->activeSelf());
    hooks.onHit(hunter, scene.predator());  // the dead take no damage
    EXPECT_EQ(health.currentHealth, 0.0f);
}

}  // namespace
