/*
 * Reads the level's display the way it stands on the screen: a test steps a LevelScene, looks an
 * object up by name and examines its text, colour, position or picture. The display catches up as
 * frames run, so a change to the level is followed by stepped frames before anything is read.
 * Effects that pass, such as the flash, the fly-out and the attack hint, are followed until they
 * are gone. The last two tests instead walk through all objects of a scene to check a rule about
 * shadows and one about marker icons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "levelplay/ApplyDamage.hpp"
#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/physics/CapsuleCollider.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/render/ProceduralTextures.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/minimap/MapPicture.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "platform/npc/Npc.hpp"
#include "tests/levelplay/LevelScene.hpp"

// What a player sees of the level's events: the labelled health and the hit flash, the kill
// fly-outs, the coins counting, the run toggle's state, the hints and the mini-map's picture.
namespace {

using levelplay_test::componentOf;
using levelplay_test::LevelScene;

// Turns seconds into frame counts for stepFrames and stepUntil, so it has to agree with the frame
// time at which the scene is stepped.
constexpr int kFramesPerSecond = 60;

// Throws because an ASSERT cannot be used in a function that returns a value; the test framework
// reports the exception as a failure of the running test. The result points into the live object
// and must not be kept after that object is gone.
const engine::Text& textOf(LevelScene& scene, const char* name) {
    engine::Object* o = scene.engine().find(name);
    if (o == nullptr) {
        throw std::logic_error(std::string(name) + " is not shown");
    }
    return componentOf<engine::Text>(*o);
}

const engine::Image& hitFlash(LevelScene& scene) {
    engine::Object* o = scene.engine().find("HitFlash");
    if (o == nullptr) {
        throw std::logic_error("no hit flash in the HUD");
    }
    return componentOf<engine::Image>(*o);
}

TEST(LevelPresentation, AHitFlashesRedAndTheLabelShowsTheHealthLeft) {
    LevelScene scene(3);  // an attack level: no drain, so the health is what the hits leave
    scene.stepFrames(2);
    EXPECT_EQ(textOf(scene, "HealthLabel").text, "Health 100");
    EXPECT_FALSE(hitFlash(scene).enabled());

    scene.health().DamagePlayer(25.0f);
    scene.stepFrames(1);
    EXPECT_EQ(textOf(scene, "HealthLabel").text, "Health 75");
    EXPECT_TRUE(hitFlash(scene).enabled());
    // The flash is read 1, 11 and 71 frames after the hit: above 0.5, then weaker than at first,
    // then switched off altogether.
    const float first = hitFlash(scene).color.a;
    EXPECT_GT(first, 0.5f);
    scene.stepFrames(10);
    EXPECT_LT(hitFlash(scene).color.a, first) << "the flash fades";
    scene.stepFrames(kFramesPerSecond);
    EXPECT_FALSE(hitFlash(scene).enabled()) << "gone within a second";
}

TEST(LevelPresentation, TheSlowDrainNeverFlashesAndTheLabelFollowsIt) {
    LevelScene scene(1);
    scene.stepFrames(2);
    scene.health().currentHealth = 50.0f;  // low enough that the drain and regeneration both run
    scene.stepSeconds(1.0);                // (the jump to 50 is a fall the flash shows)
    // Checked after every single frame, because a flash that came and went between two wider
    // checks would be missed.
    for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) {
        scene.stepFrames(1);
        ASSERT_FALSE(hitFlash(scene).enabled()) << "frame " << frame;
    }
    // Shows that the health really moved during those three seconds; otherwise the absence of a
    // flash would prove nothing.
    EXPECT_NE(scene.health().currentHealth, 50.0f);
    EXPECT_EQ(
        textOf(scene, "HealthLabel").text,
        "Health " + std::to_string(static_cast<int>(std::ceil(scene.health().currentHealth))));

    // The label rounds up and then keeps to 0 to 100: 49.2 reads 50, 100.9 would round to 101 but
    // reads 100, and -20 reads 0.
    scene.health().currentHealth = 100.9f;  // regeneration's last point can overshoot
    scene.stepFrames(1);
    EXPECT_EQ(textOf(scene, "HealthLabel").text, "Health 100");
    scene.health().currentHealth = -20.0f;
    scene.stepFrames(1);
    EXPECT_EQ(textOf(scene, "HealthLabel").text, "Health 0");
}

TEST(LevelPresentation, EveryCountedKillFliesOutAndClearsItselfAway) {
    LevelScene scene(1);
    scene.stepFrames(2);
    ASSERT_EQ(scene.engine().find("KillFlyOut"), nullptr);
    const int before = scene.level().countEnemies;
    npc::Npc& person = scene.firstNpc("Respawn");
    scene.putInJaws(person.object());
    ASSERT_TRUE(scene.stepUntil([&] { return scene.engine().find("KillFlyOut") != nullptr; }, 30));
    engine::Object& flyOut = *scene.engine().find("KillFlyOut");
    // The fly-out says what the counter lost: the catch and the bite's death both count here.
    EXPECT_EQ(componentOf<engine::Text>(flyOut).text,
              std::string(1, '+').append(std::to_string(before - scene.level().countEnemies)));
    // The fly-out removes itself, so its end is watched through a Ref. The plain reference may be
    // used only while that Ref is still true.
    auto ref = flyOut.ref();
    const float startY = componentOf<engine::Text>(flyOut).rect.offset.y;
    scene.stepSeconds(0.5);
    ASSERT_TRUE(ref);
    EXPECT_GT(componentOf<engine::Text>(flyOut).rect.offset.y, startY + 50.0f) << "it rises";
    scene.stepSeconds(3.0);
    EXPECT_FALSE(ref) << "removed after its flight";
}

TEST(LevelPresentation, CoinsCountUpToTheNewBalanceOnTheWinPanel) {
    LevelScene scene(LevelScene::Setup{.level = 1, .coins = 100});
    scene.stepFrames(2);
    EXPECT_EQ(textOf(scene, "CoinCount").text, "100");
    // One kill is left, so the next catch wins the level. The 5 s allowed for the panel cover the
    // wait of about 2 s between the win and its display.
    scene.level().countEnemies = 1;
    scene.putInJaws(scene.firstNpc("Respawn").object());
    ASSERT_TRUE(scene.stepUntil([&] { return levelplay::isActive(scene.level().WinLevelUp); },
                                5 * kFramesPerSecond));
    scene.stepFrames(3);
    // Three frames after the panel opens the total must be on its way, strictly between the old
    // 100 and the new 600. Equal to either end would mean that it had not started or had jumped.
    const int rolling = std::stoi(textOf(scene, "CoinTotal").text);
    EXPECT_GT(rolling, 100);
    EXPECT_LT(rolling, 600) << "the reward counts in, it does not jump";
    scene.stepSeconds(1.5);
    EXPECT_EQ(textOf(scene, "CoinTotal").text, "600");
    EXPECT_EQ(textOf(scene, "CoinCount").text, "600");
}

TEST(LevelPresentation, TheRunToggleShowsItsState) {
    LevelScene scene(1);
    scene.stepFrames(2);
    EXPECT_EQ(textOf(scene, "RunState").text, "WALK");
    ASSERT_TRUE(scene.press("RunBtn"));
    scene.stepFrames(2);
    EXPECT_EQ(textOf(scene, "RunState").text, "RUN");
    ASSERT_TRUE(scene.press("RunBtn"));
    scene.stepFrames(2);
    EXPECT_EQ(textOf(scene, "RunState").text, "WALK");
}

TEST(LevelPresentation, TheAttackHintShowsOnTheFirstAttackLevelOnlyAndGoes) {
    // Level 1 has no attack and level 3 is the first with one. Levels 6 and 25 have the attack too
    // but must not explain it again.
    for (const int level : {1, 3, 6, 25}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelScene scene(level);
        scene.stepFrames(2);
        engine::Object* hint = scene.engine().find("AttackHint");
        EXPECT_EQ(hint != nullptr, level == 3);
        if (hint != nullptr) {
            EXPECT_NE(componentOf<engine::Text>(*hint).text.find('K'), std::string::npos);
            scene.stepSeconds(9.0);
            EXPECT_EQ(scene.engine().find("AttackHint"), nullptr);
        }
    }
}

TEST(LevelPresentation, TheTutorialNamesTheDesktopKeysOrTheTouchControls) {
    LevelScene scene(1);
    scene.stepFrames(2);
    // This refers to text in the first scene. Once the level is loaded again it must not be read,
    // so the touch wording is looked up afresh.
    const std::string& steps = textOf(scene, "Steps").text;
    // The space after R, and after K below, keeps the search from matching a capital that merely
    // begins a word, as in Run.
    for (const char* key : {"W A S D", "mouse", "R ", "Space", "Escape"}) {
        EXPECT_NE(steps.find(key), std::string::npos) << key;
    }
    // The first level has no attack: its tutorial must not offer a key that does nothing there.
    EXPECT_EQ(steps.find("K "), std::string::npos);
    EXPECT_EQ(steps.find("stick"), std::string::npos);

    // Set up for the on-screen controls, the same tutorial names those instead.
    scene.engine().settings().set("input.touchControls", true);
    // The setting is changed first and the level loaded again, so that the tutorial is built with
    // the touch controls already switched on.
    scene.engine().loadSceneNow("GamePlay");
    scene.stepFrames(2);
    const std::string& touch = textOf(scene, "Steps").text;
    EXPECT_NE(touch.find("stick"), std::string::npos);
    EXPECT_EQ(touch.find("W A S D"), std::string::npos);
}

TEST(LevelPresentation, TheMiniMapDrawsTheVillageAsItIsLaidOut) {
    LevelScene scene(4);
    scene.stepFrames(2);
    engine::Object* view = scene.engine().find("MiniMap");
    ASSERT_NE(view, nullptr);
    const auto& map = componentOf<minimap::MiniMap>(*view);
    ASSERT_TRUE(map.picture);
    // The village map: a hut at (-10, 10), a pond round (45, 50), a path along z = -30, grass.
    const glm::vec4 hut = map.picture->sample({-10.0f, 10.0f});
    // Samples are taken at ground positions, x and z. The checks compare colour channels and
    // differences rather than exact colours, so a shade may be repainted as long as water, grass,
    // path and huts can still be told apart.
    const glm::vec4 pond = map.picture->sample({45.0f, 50.0f});
    const glm::vec4 path = map.picture->sample({0.0f, -30.0f});
    const glm::vec4 grass = map.picture->sample({-20.0f, 0.0f});
    EXPECT_GT(pond.b, pond.r + 0.3f) << "water is blue";
    EXPECT_GT(grass.g, grass.r + 0.1f) << "grass is green";
    EXPECT_GT(path.r, path.g) << "the path is dirt";
    EXPECT_GT(path.r, grass.r + 0.1f);
    EXPECT_GT(glm::length(glm::vec3(hut) - glm::vec3(grass)), 0.2f) << "huts stand out";
    EXPECT_NE(map.picture->sample({500.0f, 0.0f}), grass) << "beyond the map is not ground";
}

TEST(LevelPresentation, TheSpitLeavesATrailAndSplatsOnWhatItHits) {
    LevelScene scene(3);
    scene.stepFrames(2);
    scene.engine().input().pressKey(engine::Key::K);
    scene.engine().input().releaseKey(engine::Key::K);
    ASSERT_TRUE(scene.stepUntil([&] { return scene.engine().find("AttackProjectile") != nullptr; },
                                kFramesPerSecond));
    engine::Object& spit = *scene.engine().find("AttackProjectile");
    scene.stepFrames(6);
    engine::Object* trail = scene.engine().find("SpitTrail");
    ASSERT_NE(trail, nullptr) << "the spit streaks";
    EXPECT_GT(glm::length(spit.transform().position() - trail->transform().position()), 0.3f)
        << "the trail is left behind the spit";

    engine::Object& enemy = scene.firstNpc("Enemy").object();
    EXPECT_EQ(scene.engine().find("SpitSplat"), nullptr);
    // The hit is made by calling the trigger handler directly, so the test does not depend on aim
    // or on where the enemy has walked. A hit uses the shot up, so spit is not read again after
    // this.
    componentOf<levelplay::ApplyDamage>(spit).onTriggerEnter(
        componentOf<engine::CapsuleCollider>(enemy));
    scene.stepFrames(1);
    engine::Object* splat = scene.engine().find("SpitSplat");
    ASSERT_NE(splat, nullptr) << "a hit splats";
    // Copied as the point of impact; ten frames later the first of the splat's children must be
    // more than 0.2 away from it.
    const glm::vec3 at = splat->transform().position();
    scene.stepFrames(10);
    ASSERT_FALSE(splat->transform().children().empty());
    EXPECT_GT(glm::length(splat->transform().children().front()->position() - at), 0.2f)
        << "its bits fly apart";
}

// The sun's shadow map holds what stands on the map: the ground and the paths lying flat on it
// only receive shadows (they would fill the whole map every frame and shade nothing).
TEST(LevelPresentation, TheGroundAndItsPathsReceiveShadowsAndWhatStandsOnThemCasts) {
    for (int level : {1, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelScene scene(level);
        int flat = 0;
        int standing = 0;
        for (const auto& object : scene.engine().objects()) {
            const engine::Object* top = object.get();
            // Climbs from each object to the nearest ancestor named Ground or Path, or to the root
            // if there is none. A mesh nested deep inside a path is thus judged as part of that
            // path.
            while (top->transform().parent() != nullptr && top->name() != "Ground" &&
                   top->name() != "Path") {
                top = &top->transform().parent()->object();
            }
            // The climb also ends at a root with some other name, so the name has to be checked
            // once more.
            const bool onGround = top->name() == "Ground" || top->name() == "Path";
            for (const engine::MeshRenderer* r : object->getComponents<engine::MeshRenderer>()) {
                if (onGround) {
                    EXPECT_FALSE(r->castShadows) << top->name();
                    ++flat;
                } else if (r->castShadows) {
                    ++standing;
                }
            }
        }
        // Without this a renamed ground would leave the loop with nothing to check, and the test
        // would pass. Objects that stand may be non-casters, so those that do cast are only
        // counted.
        EXPECT_GT(flat, 0);
        EXPECT_GT(standing, 20) << "people, props and the predator cast";
    }
}

// A marker's icon names a texture the game paints, or none (the round marker): a name the
// renderer cannot find is an error in the log and a plain square on the map.
TEST(LevelPresentation, EveryMiniMapMarkerShowsATextureTheGamePaints) {
    for (int level : {1, 4, 25}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelScene scene(level);
        int markers = 0;
        for (const auto& object : scene.engine().objects()) {
            for (const minimap::MapMarker* m : object->getComponents<minimap::MapMarker>()) {
                ++markers;
                EXPECT_TRUE(m->icon.empty() || engine::ProceduralTextures::has(m->icon))
                    << object->name() << ": " << m->icon;
            }
        }
        // A level without markers would pass the loop unchecked, so more than five must have been
        // seen.
        EXPECT_GT(markers, 5);
    }
}

}  // namespace
