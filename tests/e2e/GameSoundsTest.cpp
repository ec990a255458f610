/*
 * Drives the headless game into situations that should make a sound, then looks for the clip's
 * name in the silent backend's record list. The fixture builds the game on a temporary data folder
 * and installs the audio system in it, so the records start with the game and grow across scene
 * loads. A test therefore loads its scene, usually clears the records, triggers one event, steps
 * the game so that the event is played, and then queries the list. Clearing is what ties a
 * recorded clip to the event under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/LevelSets.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/Swim.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/audio/SilentAudioBackend.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/ui/Button.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/bot/LevelBot.hpp"
#include "scenes/gameplay/EffectTemplates.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using levelplay::GamePlayz;

// Upper bound on the hunt in PeopleFleeScreaming. The loop normally ends sooner, when the enemy
// count changes; on reaching the bound the test fails at its ASSERT_LT instead of running on.
constexpr int kFramesToCatchOne = 1500;

// The headless game with the silent audio backend, which writes down every sound started.
class GameSoundsTest : public ::testing::Test {
protected:
    // makeGame() reads dir_, so dir_ has to be declared before game_. The audio system is
    // installed in the constructor body, once the game exists and before a scene is loaded.
    GameSoundsTest() : game_(makeGame()) { audio_ = &engine::AudioSystem::install(*game_); }

    std::unique_ptr<engine::Engine> makeGame() const {
        scenes::GameOptions options;
        options.dataDir = dir_.path();
        return scenes::makeGame(options);
    }
    // Both preferences are written before the load, so whatever the scene reads while it is being
    // built already sees this level. The three frames let its objects start before a test touches
    // them.
    void startLevel(int level) {
        game_->prefs().setInt(keys::CurrentLevel, level);
        game_->prefs().setInt(keys::Complete, level);
        game_->loadSceneNow("GamePlay");
        game_->runFrames(3);
    }
    // True if the clip was started at least once since the last forget(). The name must match
    // exactly; how often or when it played is not looked at.
    bool played(const std::string& clip) {
        const auto& records = audio_->silentBackend()->records();
        return std::ranges::any_of(records, [&](const auto& r) { return r.clip == clip; });
    }
    void forget() { audio_->silentBackend()->clearRecords(); }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> game_;
    // Borrowed from the reference install() returns; the fixture does not delete it.
    engine::AudioSystem* audio_ = nullptr;
};

TEST_F(GameSoundsTest, EachMapHasItsOwnAmbience) {
    const struct {
        int level;
        const char* ambience;
        const char* other;
    } cases[] = {{1, "BeachAmbience", "JungleAmbience"}, {4, "JungleAmbience", "BeachAmbience"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Ties the table to the level rules: level 1 must be a beach level and level 4 must not
        // be, or the test stops here.
        ASSERT_EQ(levelplay::isBeachLevel(c.level), std::string(c.ambience) == "BeachAmbience");
        // Without this the second pass would still find BeachAmbience from level 1 and fail its
        // check for the other map's clip.
        forget();
        startLevel(c.level);
        EXPECT_TRUE(played(c.ambience));
        EXPECT_FALSE(played(c.other));
    }
}

TEST_F(GameSoundsTest, PeopleFleeScreaming) {
    startLevel(2);
    scenes::bot::LevelBot bot(*game_);
    const int targetBefore = GamePlayz::ins->countEnemies;
    // Ends on any change of the count; the assertion after the loop then insists that it went
    // down.
    for (int frame = 0; frame < kFramesToCatchOne && GamePlayz::ins->countEnemies == targetBefore;
         ++frame) {
        bot.beforeFrame();
        game_->step();
    }
    ASSERT_LT(GamePlayz::ins->countEnemies, targetBefore) << "the bot caught someone";
    // Either voice will do. The records are not cleared in this test, so a scream from any frame
    // since the level loaded counts, including one before the catch.
    EXPECT_TRUE(played("ScreamMale") || played("ScreamFemale"));
}

TEST_F(GameSoundsTest, TheAttackBites) {
    constexpr int kAttackLevel = 3;
    ASSERT_TRUE(levelplay::isAttackLevel(kAttackLevel));
    startLevel(kAttackLevel);
    game_->runGameSeconds(2.0);  // past the attack's cool-down
    forget();
    game_->input().pressKey(engine::Key::K);
    game_->step();  // a frame with a fixed step takes the press
    game_->step();
    game_->input().releaseKey(engine::Key::K);
    game_->runGameSeconds(1.5);  // the bite sounds as the attack ends
    EXPECT_TRUE(played("Bite"));
}

TEST_F(GameSoundsTest, APredatorHitCriesOut) {
    startLevel(3);
    auto* health = game_->findWithTag("Player")->getComponent<levelplay::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    forget();
    // The damage is dealt directly, so no enemy has to reach the predator first.
    health->DamagePlayer(5.0f);
    game_->step();
    EXPECT_TRUE(played("Hit"));
}

TEST_F(GameSoundsTest, JumpingIntoTheWaterSplashes) {
    startLevel(1);
    engine::Object* water = game_->findWithTag("SwimTrigger");
    engine::Object* predator = game_->findWithTag("Player");
    ASSERT_NE(water, nullptr);
    ASSERT_NE(predator, nullptr);
    auto* collider = water->getComponent<engine::Collider>();
    auto* swim = predator->getComponent<levelplay::Swim>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(swim, nullptr);
    forget();
    // Hands the water's collider straight to the trigger callback, which stands in for steering
    // the predator into the water.
    swim->onTriggerEnter(*collider);
    game_->step();
    EXPECT_TRUE(played("Splash"));
}

TEST_F(GameSoundsTest, AnExplosionIsHeard) {
    startLevel(1);
    forget();
    game_->instantiate(scenes::gameplay::EffectTemplates::make().explosion, glm::vec3(0.0f));
    game_->step();
    EXPECT_TRUE(played("Explosion"));
    // Guards against the wrong effect's clip being started along with the explosion.
    EXPECT_FALSE(played("Splash"));
}

TEST_F(GameSoundsTest, ShopButtonsClick) {
    game_->loadSceneNow("InAPp");
    game_->runFrames(3);
    forget();
    engine::Object* next = game_->find(scenes::shop::kNextButton);
    // A missing object and a missing Button component both end up as null here, so the one
    // assertion below covers both.
    engine::Button* button = next != nullptr ? next->getComponent<engine::Button>() : nullptr;
    ASSERT_NE(button, nullptr);
    // press() reports whether the press was accepted; a refused one would make the missing click
    // sound misleading.
    ASSERT_TRUE(button->press());
    game_->step();
    EXPECT_TRUE(played("ButtonClick"));
}

}  // namespace
