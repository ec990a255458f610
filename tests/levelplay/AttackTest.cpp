/*
 * Exercises the predator's attack, the damage its shots deal and the key and axis input that
 * drives its animator, each on a small rig without a level around it. AttackRig assembles a
 * predator whose shot template only counts, so the attack tests judge timing by flags, animator
 * parameters and that counter. The damage tests start from the other end: they build a shot by
 * hand and let it meet tagged targets. Input is given first and frames are stepped afterwards,
 * since the behaviours react only as the engine runs.
 */
#include <gtest/gtest.h>

#include "levelplay/ApplyDamage.hpp"
#include "levelplay/PlayerAttack.hpp"
#include "levelplay/PlayerMecanimAnimationC.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CapsuleCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/motor/CharacterMotor.hpp"
#include "platform/npc/Npc.hpp"
#include "tests/levelplay/BehaviourRig.hpp"

namespace {

using levelplay_test::BehaviourRig;

// The attack tests and the animation tests share this controller, so it declares the parameters of
// both. The state named jump is the one the jump test expects the animator to reach.
std::shared_ptr<const engine::AnimatorController> attackController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addBool("Attack").addBool("isRunning").addBool("jump").addFloat("horizontal");
    c->addFloat("vertical").addState("idle").addState("jump", 0.5f, false);
    return c;
}

// The pointers are borrowed from the engine inside rig and last no longer than it does. The spawn
// callback captures this, so an AttackRig has to stay where it was built: a copy's shots would
// still be counted in the first one.
struct AttackRig {
    BehaviourRig rig;
    engine::Object* predator = nullptr;
    levelplay::PlayerAttack* attack = nullptr;
    motor::CharacterMotor* motor = nullptr;
    engine::Animator* anim = nullptr;
    int spawned = 0;

    AttackRig() {
        predator = &rig.make("Predator");
        anim = &predator->addComponent<engine::Animator>();
        anim->controller = attackController();
        predator->addComponent<engine::CharacterController>();
        motor = &predator->addComponent<motor::CharacterMotor>();
        attack = &predator->addComponent<levelplay::PlayerAttack>();
        attack->attackPoint = rig.make("AttackPoint").ref();
        attack->attackTemplate = engine::Template{"Shot", [this](engine::Object&) { ++spawned; }};
        rig.engine().step();
    }
    // Press and release both come before any frame runs, so this is a tap that the next frames
    // must still notice. It also uses up game time, which is why the timing test steps to moments
    // counted from start instead of adding up durations.
    void pressK() {
        rig.engine().input().pressKey(engine::Key::K);
        rig.engine().input().releaseKey(engine::Key::K);
        rig.engine().runFrames(2);  // a frame with a fixed step sees the press
    }
};

// Four taps are made and only the first and the last may start an attack, so the final spawn count
// is 2. The two between them fall into the attack and into its recovery.
TEST(PlayerAttack, FirstAttackAtOnceThenNothingUntilTheRecoveryIsOver) {
    AttackRig a;
    const double start = a.rig.engine().time().time();
    a.pressK();
    EXPECT_TRUE(a.attack->calculatedHit);
    EXPECT_TRUE(a.anim->getBool("Attack"));
    EXPECT_FALSE(a.motor->canControl);
    a.rig.stepSeconds(0.45);
    EXPECT_EQ(a.spawned, 1);
    a.pressK();  // during the attack
    a.rig.stepSeconds(start + 1.0 - a.rig.engine().time().time());
    EXPECT_FALSE(a.attack->calculatedHit);
    EXPECT_FALSE(a.anim->getBool("Attack"));
    a.pressK();  // during the recovery
    EXPECT_FALSE(a.attack->calculatedHit);
    a.rig.stepSeconds(start + 1.3 - a.rig.engine().time().time());
    EXPECT_TRUE(a.motor->canControl);  // the lock lasts attackTime + 0.25 s
    a.rig.stepSeconds(start + 2.0 - a.rig.engine().time().time());
    a.pressK();
    EXPECT_TRUE(a.attack->calculatedHit);
    a.rig.stepSeconds(1.0);
    EXPECT_EQ(a.spawned, 2);
}

// With the flag cleared the same tap still starts an attack, but canControl stays true at the
// point where the test above finds it false.
TEST(PlayerAttack, WithoutTheLockSteeringGoesOn) {
    AttackRig a;
    a.attack->isStopToAttack = false;
    a.pressK();
    EXPECT_TRUE(a.attack->calculatedHit);
    EXPECT_TRUE(a.motor->canControl);
}

// The hurt flag stands for two results at once: the target loses health and the shot asks to be
// removed. A row without it expects the shot to stay.
struct HitCase {
    const char* tag;
    bool hasNpc;
    int minDamage;
    int maxDamage;
    bool hurt;
};

TEST(ApplyDamage, HurtsOnlyNpcsWithAHitTagWithinTheDamageRange) {
    const HitCase cases[] = {{"Enemy", true, 25, 50, true},
                             {"Wolf", true, 30, 30, true},
                             {"Noscore", true, 25, 50, false},
                             {"Enemy", false, 25, 50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.hasNpc ? " npc" : " prop"));
        BehaviourRig rig;
        // Nothing hands this component to the shot, so ApplyDamage has to find the tags and the
        // range through the engine they share. A new rig for each case keeps an earlier predator's
        // values out.
        auto& attack = rig.make("Predator").addComponent<levelplay::PlayerAttack>();
        attack.HitTags = {"Enemy", "Wolf"};
        attack.MinDamage = c.minDamage;
        attack.MaxDamage = c.maxDamage;
        for (int shot = 0; shot < 20; ++shot) {
            // The target stands 100 units from the shot, so the direct call to onTriggerEnter is
            // their only meeting.
            engine::Object& target = rig.make("Target", glm::vec3(0.0f, 0.0f, 100.0f));
            target.setTag(c.tag);
            auto& body = target.addComponent<engine::CapsuleCollider>();
            npc::Npc* victim = nullptr;
            if (c.hasNpc) {
                victim = &target.addComponent<npc::Npc>();
                // Far more health than one hit can take, so the victim survives and the loss
                // equals the damage dealt.
                victim->health = 1000.0f;
            }
            engine::Object& projectile = rig.make("Shot");
            auto& damage = projectile.addComponent<levelplay::ApplyDamage>();
            damage.onTriggerEnter(body);
            EXPECT_EQ(projectile.removalRequested(), c.hurt);
            if (victim != nullptr) {
                const float dealt = 1000.0f - victim->health;
                if (c.hurt) {
                    EXPECT_GE(dealt, static_cast<float>(c.minDamage));
                    // The upper end is exclusive: 25 to 50 deals at most 49. When both ends are
                    // equal the value itself is dealt, so 30 to 30 gives max(30, 29) = 30 as both
                    // bounds.
                    EXPECT_LE(dealt, static_cast<float>(std::max(c.minDamage, c.maxDamage - 1)));
                } else {
                    EXPECT_EQ(dealt, 0.0f);
                }
            }
            // A hit only requests the shot's removal; this step lets the engine act on it before
            // the next shot is built.
            rig.engine().step();
        }
    }
}

TEST(ApplyDamage, OneShotIntoTwoEnemiesStandingTogetherHurtsBoth) {
    BehaviourRig rig;
    auto& attack =
        rig.make("Predator", glm::vec3(0.0f, 0.0f, -50.0f)).addComponent<levelplay::PlayerAttack>();
    attack.HitTags = {"Enemy"};
    std::vector<npc::Npc*> pair;
    // The two stand evenly on either side of the flight line, 0.4 from it, so the trigger of
    // radius 0.9 reaches both at the same moment. At about 20 units a second the shot is level
    // with them after some 0.15 s.
    for (float x : {-0.4f, 0.4f}) {
        engine::Object& enemy = rig.make("Enemy", glm::vec3(x, 0.0f, 3.0f));
        enemy.setTag("Enemy");
        enemy.addComponent<engine::CapsuleCollider>();
        pair.push_back(&enemy.addComponent<npc::Npc>());
        pair.back()->health = 1000.0f;
    }
    int effects = 0;
    engine::Object& shot = rig.make("Shot");
    auto& trigger = shot.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.9f;
    auto& damage = shot.addComponent<levelplay::ApplyDamage>();
    damage.hitOtherEffect = engine::Template{"Spark", [&effects](engine::Object&) { ++effects; }};
    // A Ref is kept because the shot is destroyed while the engine steps; it then turns false,
    // whereas the reference above would dangle.
    const engine::Ref<engine::Object> spent = shot.ref();

    // The shot flies into both in the same physics step; each entry hurts, then it is gone.
    rig.stepSeconds(0.5);
    for (const npc::Npc* enemy : pair) {
        EXPECT_LT(enemy->health, 1000.0f);
        EXPECT_GE(enemy->health, 1000.0f - 49.0f);
    }
    EXPECT_EQ(effects, 2);
    EXPECT_FALSE(spent);
}

TEST(ApplyDamage, FliesAlongItsForwardAtItsSpeed) {
    BehaviourRig rig;
    engine::Object& shot = rig.make("Shot");
    shot.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    shot.addComponent<levelplay::ApplyDamage>();
    rig.stepSeconds(0.5);
    // A quarter turn about y points forward along x, and 20 units a second for 0.5 s makes 10. The
    // slack of 0.4 is little more than one frame's travel at sixty frames a second, 0.33.
    EXPECT_NEAR(shot.transform().position().x, 10.0f, 0.4f);
    EXPECT_NEAR(shot.transform().position().z, 0.0f, 1e-3f);
}

TEST(PlayerMecanimAnimationC, RunToggleAndJumpFromInput) {
    BehaviourRig rig;
    engine::Object& predator = rig.make("Predator");
    auto& anim = predator.addComponent<engine::Animator>();
    anim.controller = attackController();
    predator.addComponent<engine::CharacterController>();
    predator.addComponent<levelplay::PlayerMecanimAnimationC>();
    rig.engine().step();
    // The flag is static and outlives any one component, so a value left by an earlier test would
    // show up here.
    EXPECT_FALSE(levelplay::PlayerMecanimAnimationC::isRunning);
    for (bool expected : {true, false, true}) {
        rig.engine().input().pressKey(engine::Key::R);
        rig.engine().input().releaseKey(engine::Key::R);
        rig.engine().step();
        EXPECT_EQ(levelplay::PlayerMecanimAnimationC::isRunning, expected);
        EXPECT_EQ(anim.getBool("isRunning"), expected);
    }
    rig.engine().input().pressButton("Jump");
    rig.engine().input().releaseButton("Jump");
    rig.engine().step();
    EXPECT_EQ(anim.currentState(), "jump");
}

TEST(PlayerMecanimAnimationC, AxesFeedTheAnimationOnlyOnTheGround) {
    for (bool ground : {true, false}) {
        SCOPED_TRACE(ground ? "on the ground" : "in the air");
        BehaviourRig rig;
        if (ground) {
            engine::Object& floor = rig.make("Floor", glm::vec3(0.0f, -0.5f, 0.0f));
            // The box is 1 high and centred at -0.5, which puts its top at 0, just under the
            // predator's start at 0.05. The 0.2 s stepped before the axes are set give it time to
            // land.
            floor.addComponent<engine::BoxCollider>().size = glm::vec3(100.0f, 1.0f, 100.0f);
        }
        engine::Object& predator = rig.make("Predator", glm::vec3(0.0f, 0.05f, 0.0f));
        auto& anim = predator.addComponent<engine::Animator>();
        anim.controller = attackController();
        predator.addComponent<engine::CharacterController>();
        predator.addComponent<motor::CharacterMotor>();  // moves it, and so touches the ground
        predator.addComponent<levelplay::PlayerMecanimAnimationC>();
        rig.stepSeconds(0.2);
        rig.engine().input().setAxis("Horizontal", 0.5f);
        rig.engine().input().setAxis("Vertical", -0.25f);
        rig.stepSeconds(0.1);
        EXPECT_EQ(anim.getFloat("horizontal"), ground ? 0.5f : 0.0f);
        EXPECT_EQ(anim.getFloat("vertical"), ground ? -0.25f : 0.0f);
    }
}

}  // namespace
