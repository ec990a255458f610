/*
 * Checks what applyDamage() does to an NPC: which amounts lower its health, when it dies and what
 * follows. A killing call runs the death hook first, then marks the NPC dead, and its object
 * disappears once removeDelay has passed. The fixture's hook records its calls in deaths, and some
 * tests replace it with one that hits again or throws. The last test turns to the registry and how
 * it lists NPCs and finds them from child objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/npc/NpcRegistry.hpp"
#include "tests/platform/npc/NpcFixture.hpp"

namespace {

using npc_test::NpcFixture;

class NpcDeathTest : public NpcFixture {};

TEST_F(NpcDeathTest, HookRunsFirstInsideTheKillingCallThenTheBodyIsClearedAway) {
    auto& person = makeNpc("person", {30.0f, 0.0f, 0.0f});
    auto& agent = person.object().addComponent<engine::NavMeshAgent>();
    person.removeDelay = 3.0f;
    person.applyDamage(100.0f, &player);

    // No time has run yet, so everything checked up to the removal has to happen inside
    // applyDamage() itself.
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].npc, &person);
    // The hook sees health already at 0 but dead() still false; the flag is set only after the
    // hook has run.
    EXPECT_FALSE(deaths[0].deadFlagDuringHook);
    EXPECT_FLOAT_EQ(deaths[0].health, 0.0f);
    EXPECT_TRUE(person.dead());
    EXPECT_EQ(person.state(), npc::NpcState::Dead);
    EXPECT_FALSE(agent.enabled());
    EXPECT_EQ(person.lastAttacker.get(), &player);

    // The two runs end at 2.9 s and 3.1 s, on either side of the 3 s delay.
    te->runGameSeconds(2.9);
    EXPECT_NE(te->find("person"), nullptr);
    te->runGameSeconds(0.2);
    EXPECT_EQ(te->find("person"), nullptr);
}

TEST_F(NpcDeathTest, DamageBelowTheKillOnlyLowersHealth) {
    struct Case {
        const char* name;
        float amount;
        float health;
    };
    // NaN makes every ordered comparison false, so it slips past a plain test for amounts of zero
    // or less, and subtracting it would leave health as NaN for good.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"bite of 40", 40.0f, 60.0f},
        {"zero", 0.0f, 100.0f},
        {"negative", -50.0f, 100.0f},
        {"not a number", nan, 100.0f},
        {"infinite", std::numeric_limits<float>::infinity(), 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new NPC for each case, so that the damage of one does not carry over into the next.
        auto& n = makeNpc(c.name, {});
        n.applyDamage(c.amount, &player);
        EXPECT_FLOAT_EQ(n.health, c.health);
        EXPECT_FALSE(n.dead());
    }
    EXPECT_TRUE(deaths.empty());
}

TEST_F(NpcDeathTest, HealthAboveTheBiteSurvivesItAndASecondBiteKills) {
    auto& tough = makeNpc("tough", {});
    // Health may start above 100. The first bite leaves 50, the second takes it to -50 and kills.
    tough.health = 150.0f;
    tough.applyDamage(100.0f, &player);
    EXPECT_FALSE(tough.dead());
    EXPECT_TRUE(deaths.empty());
    tough.applyDamage(100.0f, &player);
    EXPECT_TRUE(tough.dead());
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(NpcDeathTest, DiesOnceHoweverOftenItIsHit) {
    auto& n = makeNpc("person", {});
    hooks->onDeath = [&](npc::Npc& dying) {
        deaths.push_back({&dying, dying.dead(), dying.health});
        // dead() is still false at this point, so that flag alone cannot stop a second death; the
        // repeated call has to be recognised in some other way or the hook would run again.
        dying.applyDamage(100.0f, &player);  // a hook that hits the dying NPC again
    };
    n.applyDamage(120.0f, &player);
    n.applyDamage(50.0f, &player);
    EXPECT_EQ(deaths.size(), 1u);
    // 100 - 120 = -20: neither the 100 from inside the hook nor the later 50 is subtracted.
    EXPECT_FLOAT_EQ(n.health, -20.0f);
}

TEST_F(NpcDeathTest, InactiveNpcTakesDamageButDoesNotDie) {
    auto& n = makeNpc("hidden", {});
    n.object().setActive(false);
    n.applyDamage(100.0f, &player);
    // The damage is still booked while the object is inactive, so health at or below zero does not
    // by itself mean that the NPC is dead.
    EXPECT_LE(n.health, 0.0f);
    EXPECT_FALSE(n.dead());
    EXPECT_TRUE(deaths.empty());
}

TEST_F(NpcDeathTest, FailingHookIsLoggedAndTheNpcStillDies) {
    // The exception must not leave applyDamage(): its text goes to the log, and both the dead flag
    // and the delayed removal still follow.
    hooks->onDeath = [](npc::Npc&) { throw std::runtime_error("level controller missing"); };
    auto& n = makeNpc("person", {});
    n.removeDelay = 1.0f;
    n.applyDamage(100.0f, &player);
    EXPECT_TRUE(n.dead());
    EXPECT_TRUE(te->log().containsSubstring("level controller missing"));
    te->runGameSeconds(1.1);
    EXPECT_EQ(te->find("person"), nullptr);
}

TEST(NpcWithoutHooks, StillDies) {
    testing_support::TestEngine te;
    auto& n = te->createObject("person").addComponent<npc::Npc>();
    // Covers two absences at once: no hooks are installed, and there is no attacker to remember.
    n.applyDamage(100.0f, nullptr);
    EXPECT_TRUE(n.dead());
    EXPECT_EQ(n.lastAttacker.get(), nullptr);
}

TEST_F(NpcDeathTest, DeathPlaysTheDeathTriggerOrFallsOver) {
    engine::AnimationSystem::install(*te);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addTrigger("Dead").addState("idle").addState("dying", 1.0f, false);
    controller->addTransition({"any", "dying", {{"Dead", engine::AnimatorConditionMode::If}}, {}});

    auto& animated = makeNpc("wolf", {});
    // The animator sits on a child object, so the NPC has to look below itself to find it.
    engine::Object& model = te->createObject("model", &animated.object());
    auto& animator = model.addComponent<engine::Animator>();
    animator.controller = controller;
    animated.applyDamage(100.0f, &player);
    // The trigger is set by the killing call, but the animator changes state only when a frame
    // runs.
    te->step();
    EXPECT_EQ(animator.currentState(), "dying");

    auto& plain = makeNpc("person", {});
    plain.applyDamage(100.0f, &player);
    // Without an animator the body is tipped over at once: a dot product of 0 means its up axis is
    // 90 degrees from vertical.
    EXPECT_NEAR(glm::dot(plain.transform().up(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(NpcDeathTest, RegistryListsActiveNpcsAndFindsThemFromChildren) {
    auto& a = makeNpc("a", {});
    auto& b = makeNpc("b", {});
    auto& c = makeNpc("c", {});
    engine::Object& limb = te->createObject("collider", &b.object());
    EXPECT_EQ(npc::npcOf(limb), &b);
    EXPECT_EQ(npc::npcOf(player), nullptr);

    b.object().setActive(false);
    auto active = npc::activeNpcs(*te);
    EXPECT_EQ(active.size(), 2u);
    EXPECT_EQ(std::count(active.begin(), active.end(), &b), 0);

    te->remove(a.object());
    te->step();
    active = npc::activeNpcs(*te);
    // One of the three was removed and another is still inactive, which leaves a single entry.
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0], &c);
}

}  // namespace
