/*
 * Tests the pushing of props and the swimming state on a small rig without a level. The trigger
 * callbacks are called by hand, with the colliders placed far from the predator, so the test
 * decides the order and number of entries, stays and exits. The rig is then stepped where physics
 * or a delay has to act, and the result is read from the bodies, colliders, animator and effect
 * object.
 */
#include <gtest/gtest.h>

#include "levelplay/Force.hpp"
#include "levelplay/Swim.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "tests/levelplay/BehaviourRig.hpp"

namespace {

using levelplay_test::BehaviourRig;

struct Prop {
    engine::Rigidbody* body;
    engine::Collider* collider;
};

// The prop starts kinematic and without gravity: the first lets a test see that a push frees it,
// the second keeps its velocity down to the pushes alone. The engine owns the components; Prop
// only points at them.
Prop makeProp(BehaviourRig& rig, const char* tag, glm::vec3 at) {
    engine::Object& o = rig.make(tag, at);
    o.setTag(tag);
    auto& body = o.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& box = o.addComponent<engine::BoxCollider>();
    return {&body, &box};
}

struct PushCase {
    const char* tag;
    glm::vec3 entryVelocity;  // after one 0.02-s step of the entry force on a 1-kg prop
    bool colliderGoesOff;
};

TEST(Force, EntryPushFollowsThePropTagAndCratesAndFencesStopTakingPushes) {
    // Velocity is force * 0.02 s / 1 kg, so these rows stand for entry forces of (0, 50, 50), (0,
    // 5, 10) and (0, 12.5, 25) newtons.
    const PushCase cases[] = {{"Fence", {0.0f, 1.0f, 1.0f}, true},
                              {"Moveables", {0.0f, 0.1f, 0.2f}, true},
                              {"Ball", {0.0f, 0.25f, 0.5f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        BehaviourRig rig;
        rig.make("Predator").setTag("Player");  // faces +Z
        auto& force = rig.make("Snout").addComponent<levelplay::Force>();
        Prop prop = makeProp(rig, c.tag, glm::vec3(50.0f, 0.0f, 0.0f));
        rig.engine().step();
        force.onTriggerEnter(*prop.collider);
        EXPECT_FALSE(prop.body->isKinematic);
        // Several physics steps pass here, yet the expected velocity is that of one step: the
        // entry force must act once and not go on.
        rig.stepSeconds(0.1);
        const glm::vec3 v = prop.body->velocity();
        EXPECT_NEAR(v.x, c.entryVelocity.x, 0.02f);
        EXPECT_NEAR(v.y, c.entryVelocity.y, 0.02f);
        EXPECT_NEAR(v.z, c.entryVelocity.z, 0.02f);
        // The collider goes off with a delay, so it is checked only after about 2.1 s in all. The
        // ball keeps its collider and can be pushed again.
        rig.stepSeconds(2.0);
        EXPECT_EQ(prop.collider->enabled(), !c.colliderGoesOff);
    }
}

TEST(Force, EveryStepInsidePushesWithTheSmallForce) {
    BehaviourRig rig;
    rig.make("Predator").setTag("Player");
    auto& force = rig.make("Snout").addComponent<levelplay::Force>();
    Prop ball = makeProp(rig, "Ball", glm::vec3(50.0f, 0.0f, 0.0f));
    rig.engine().step();
    for (int i = 0; i < 5; ++i) {
        // No entry comes first, so this also shows that a stay alone is enough to free the prop.
        force.onTriggerStay(*ball.collider);
        rig.stepSeconds(0.02);
    }
    EXPECT_FALSE(ball.body->isKinematic);
    // Five pushes of (0, 5, 10) newtons for 0.02 s each on 1 kg.
    EXPECT_NEAR(ball.body->velocity().y, 0.5f, 0.06f);
    // One push adds 0.1 here and 0.05 in Y, so each tolerance allows for one push more or less.
    EXPECT_NEAR(ball.body->velocity().z, 1.0f, 0.11f);
    EXPECT_TRUE(ball.collider->enabled());
}

TEST(Swim, OverlappingWaterVolumesEndTheSwimOnTheFirstExit) {
    BehaviourRig rig;
    engine::Object& predator = rig.make("Predator");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addBool("Swiming").addState("idle");
    predator.addComponent<engine::Animator>().controller = controller;
    engine::Object& effect = rig.make("SwimParticles");
    // Starts hidden, so that its later appearance can only come from entering the water.
    effect.setActive(false);
    auto& swim = predator.addComponent<levelplay::Swim>();
    swim.SwimParticles = effect.ref();
    auto water = [&](const char* name) -> engine::Collider& {
        engine::Object& o = rig.make(name, glm::vec3(100.0f, 0.0f, 0.0f));
        o.setTag("SwimTrigger");
        auto& box = o.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        return box;
    };
    engine::Collider& sea = water("Sea");
    engine::Collider& lagoon = water("Lagoon");
    engine::Object& rock = rig.make("Rock", glm::vec3(-100.0f, 0.0f, 0.0f));
    engine::Collider& dry = rock.addComponent<engine::BoxCollider>();
    // One frame runs before the callbacks are called directly, so that the components are set up
    // by then.
    rig.engine().step();
    auto* anim = predator.getComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);

    // This collider lacks the "SwimTrigger" tag, so entering it must change nothing.
    swim.onTriggerEnter(dry);
    EXPECT_FALSE(effect.activeSelf());
    swim.onTriggerEnter(sea);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(anim->getBool("Swiming"));
    swim.onTriggerEnter(lagoon);
    // The predator is still inside the lagoon here, but the volumes are not counted: one exit ends
    // the swim, however many entries came before it.
    swim.onTriggerExit(sea);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_FALSE(anim->getBool("Swiming"));
    swim.onTriggerExit(lagoon);
    EXPECT_EQ(rig.engine().log().count("Swimming"), 2u);
}

}  // namespace
