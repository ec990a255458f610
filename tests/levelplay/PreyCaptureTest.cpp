/*
 * Runs real levels to check what happens when prey gets into the predator's jaws or dies in
 * another way. Each test notes countEnemies, the number still to catch, moves or damages a victim,
 * steps until the catch shows, and then compares the count, the health and the map marker.
 * Vehicles, the joystick and the cameras react with a delay, so those tests measure game time from
 * the moment of the catch.
 */
#include <gtest/gtest.h>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/Patrol.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/npc/Npc.hpp"
#include "tests/levelplay/LevelScene.hpp"

namespace {

using levelplay_test::componentOf;
using levelplay_test::LevelScene;

// Prey that never had a marker gives false, so a true result proves that there was one and that it
// was removed.
bool markerGone(engine::Object& prey) {
    auto* marker = prey.getComponent<minimap::MapMarker>();
    return marker != nullptr && marker->removed();
}

struct PersonCatchCase {
    int level;
    int countsLost;  // by catch and death together
};

// With 20 left to catch, one person brings level 1 down to 18, for the catch and the death, and
// level 8 down to 19.
TEST(PreyCapture, PersonCatchCountsTwiceOnCountedLevelsOnceOnUncountedOnes) {
    for (const auto c : {PersonCatchCase{1, 2}, PersonCatchCase{8, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelScene scene(c.level);
        auto& level = scene.level();
        // Health starts well below full, so that the healing can be seen.
        scene.health().currentHealth = 30.0f;
        const int before = level.countEnemies;
        npc::Npc& person = scene.firstNpc("Respawn");
        scene.putInJaws(person.object());
        ASSERT_TRUE(scene.stepUntil([&] { return person.dead(); }, 30));
        EXPECT_EQ(level.countEnemies, before - c.countsLost);
        // Healed to 100 at the catch; the frame's drain may have taken its 1/60 since.
        EXPECT_NEAR(scene.health().currentHealth, 100.0f, 1.0f / 60.0f + 1e-4f);
        EXPECT_TRUE(markerGone(person.object()));
        EXPECT_EQ(scene.level().Level[0]->engine().find("Blood") != nullptr, true);
    }
}

// The body keeps its tag and collider for a while after death, so a second entry into the jaws
// looks like fresh prey unless the death is taken into account.
TEST(PreyCapture, ADeadBodyBackInTheJawsCountsAndHealsNothing) {
    LevelScene scene(1);
    auto& level = scene.level();
    npc::Npc& person = scene.firstNpc("Respawn");
    const engine::Ref<engine::Object> body = person.object().ref();
    scene.putInJaws(person.object());
    ASSERT_TRUE(scene.stepUntil([&] { return person.dead(); }, 30));
    const double died = scene.engine().time().time();
    // Out of the jaws and back in while the body still lies there with its collider and tag.
    person.object().transform().setPosition(scene.predator().transform().position() +
                                            glm::vec3(40.0f, 0.0f, 40.0f));
    scene.stepSeconds(0.5);
    scene.health().currentHealth = 30.0f;
    const int before = level.countEnemies;
    scene.putInJaws(person.object());
    scene.stepSeconds(1.0);
    ASSERT_TRUE(body) << "the body is still there";
    // Guards the test itself: the second entry proves something only while the body has not yet
    // been removed. About 1.5 s have passed here since the death.
    EXPECT_LT(scene.engine().time().time() - died, person.removeDelay);
    EXPECT_EQ(person.object().tag(), "Respawn");
    EXPECT_EQ(level.countEnemies, before);
    // Drain and regeneration move the health by only about a point in this second, so 35 leaves
    // room for them and still rules out a heal.
    EXPECT_LT(scene.health().currentHealth, 35.0f) << "no bite heals it to 100";
}

TEST(PreyCapture, JetSkiCountsAtThreeSecondsAndVanishesAtFour) {
    LevelScene scene(2);
    auto& level = scene.level();
    engine::Object& jetSki = scene.firstWithTag("JetSki");
    // Turns false once the object is destroyed. The plain reference jetSki must not be used after
    // that, which is why ref is checked before the later reads.
    auto ref = jetSki.ref();
    auto& box = componentOf<engine::BoxCollider>(jetSki);
    scene.putInJaws(jetSki);
    ASSERT_TRUE(scene.stepUntil([&] { return !box.enabled(); }, 30));
    const double caught = scene.engine().time().time();
    // Read after the catch, so the drop seen later is the delayed count alone.
    const int before = level.countEnemies;
    EXPECT_FALSE(componentOf<levelplay::Patrol>(jetSki).enabled());
    EXPECT_FALSE(componentOf<engine::Rigidbody>(jetSki).isKinematic);
    EXPECT_TRUE(markerGone(jetSki));
    // Steps to a moment measured from the catch, not by an amount: after at(2.9), at(3.1) runs
    // only about 0.2 s more. Errors from whole frames therefore don't add up.
    auto at = [&](double t) { scene.stepSeconds(caught + t - scene.engine().time().time()); };
    at(2.9);
    EXPECT_EQ(level.countEnemies, before);
    EXPECT_FALSE(componentOf<engine::Rigidbody>(jetSki).useGravity);
    at(3.1);
    EXPECT_EQ(level.countEnemies, before - 1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(componentOf<engine::Rigidbody>(jetSki).useGravity);
    at(3.9);
    EXPECT_TRUE(ref);
    at(4.1);
    EXPECT_FALSE(ref);
}

TEST(PreyCapture, BikeLeftAndReenteredIsCountedTwice) {
    LevelScene scene(4);
    auto& level = scene.level();
    engine::Object& bike = scene.firstWithTag("Bike");
    auto& agent = componentOf<engine::NavMeshAgent>(bike);
    // putInJaws warps an agent only when it is on the mesh, so the bike has to get there first.
    ASSERT_TRUE(scene.stepUntil([&] { return agent.onNavMesh(); }, 60));
    const int before = level.countEnemies;
    scene.putInJaws(bike);
    ASSERT_TRUE(scene.stepUntil([&] { return markerGone(bike); }, 30));
    // Twelve units to the side is clear of the jaws. The six frames that follow let the exit
    // register, without which the next move would be no new entry.
    const glm::vec3 away = scene.predator().transform().position() + glm::vec3(12.0f, 0.0f, 0.0f);
    agent.warp(away);
    bike.transform().setPosition(away);
    scene.stepFrames(6);
    scene.putInJaws(bike);
    scene.stepFrames(6);
    // Bikes are counted with a delay, so the wait starts after the second entry and gives both
    // entries time to count.
    scene.stepSeconds(3.2);
    EXPECT_EQ(level.countEnemies, before - 2);
}

struct DeathCase {
    int level;
    const char* tag;
    int counted;
};

TEST(NpcDeathHook, CountsWolvesEnemiesAndPeopleHoweverTheyDie) {
    for (const auto c : {DeathCase{3, "Enemy", 1}, DeathCase{3, "Wolf", 1},
                         DeathCase{3, "Respawn", 1}, DeathCase{2, "Noscore", 0}}) {
        SCOPED_TRACE(c.tag);
        LevelScene scene(c.level);
        auto& level = scene.level();
        const int before = level.countEnemies;
        npc::Npc& victim = scene.firstNpc(c.tag);
        // One point more than the remaining health kills at once. No jaws are involved, so the
        // drop in the count comes from the death alone.
        victim.applyDamage(victim.health + 1.0f, nullptr);
        EXPECT_TRUE(victim.dead());
        EXPECT_EQ(level.countEnemies, before - c.counted);
        EXPECT_EQ(markerGone(victim.object()), c.counted == 1);
    }
}

TEST(PreyCapture, NoscoreIsEatenWithoutCountingOrHealing) {
    LevelScene scene(2);
    auto& level = scene.level();
    scene.health().currentHealth = 30.0f;
    const int before = level.countEnemies;
    npc::Npc& bystander = scene.firstNpc("Noscore");
    scene.putInJaws(bystander.object());
    ASSERT_TRUE(scene.stepUntil([&] { return bystander.dead(); }, 30));
    EXPECT_EQ(level.countEnemies, before);
    EXPECT_LT(scene.health().currentHealth, 31.0f);
    // Being eaten removes the marker of a "Noscore" person, whereas the death by plain damage in
    // the test above leaves it.
    EXPECT_TRUE(markerGone(bystander.object()));
}

TEST(PreyCapture, EatingHidesTheJoystickForTwoSecondsAndTheLastKillSwitchesCameras) {
    LevelScene scene(1);
    auto& level = scene.level();
    // With one left to catch, this person is the last kill and sets off the camera switch.
    level.countEnemies = 1;
    // Both pointers are taken while the objects are active, because find returns null for an
    // inactive one, as the checks on "LerpCam" show.
    engine::Object* joystick = scene.engine().find("Joystick");
    engine::Object* mainCamera = scene.engine().find("Main Camera");
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(mainCamera, nullptr);
    npc::Npc& person = scene.firstNpc("Respawn");
    scene.putInJaws(person.object());
    ASSERT_TRUE(scene.stepUntil([&] { return person.dead(); }, 30));
    const double caught = scene.engine().time().time();
    auto at = [&](double t) { scene.stepSeconds(caught + t - scene.engine().time().time()); };
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FALSE(mainCamera->activeSelf());
    EXPECT_TRUE(scene.engine().find("LerpCam") != nullptr);
    EXPECT_TRUE(componentOf<engine::Animator>(scene.predator()).getBool("Attack"));
    // Each pair of times brackets one change: the joystick returns and the attack ends between 1.9
    // and 2.1 s, and the main camera comes back between 4.6 and 4.8 s.
    at(1.9);
    EXPECT_FALSE(joystick->activeSelf());
    at(2.1);
    EXPECT_TRUE(joystick->activeSelf());
    EXPECT_FALSE(componentOf<engine::Animator>(scene.predator()).getBool("Attack"));
    at(4.6);
    EXPECT_FALSE(mainCamera->activeSelf());
    at(4.8);
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_EQ(scene.engine().find("LerpCam"), nullptr);  // inactive again
}

}  // namespace
