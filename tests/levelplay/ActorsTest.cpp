/*
 * Checks three actor behaviours, each on a small rig with just the objects it needs. The tests set
 * the behaviour's public fields, step the rig's engine and then look at the outcome: a transform,
 * the silent backend's records or the animator's parameters and hand targets. Fields are filled in
 * before the first step, so the behaviour starts with its waypoints, clips or controller in place.
 */
#include <gtest/gtest.h>

#include "levelplay/LeftRightAnimation.hpp"
#include "levelplay/Patrol.hpp"
#include "levelplay/ScaredRunningSound.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/audio/SilentAudioBackend.hpp"
#include "tests/levelplay/BehaviourRig.hpp"

namespace {

using levelplay_test::BehaviourRig;

TEST(Patrol, MovesAtItsSpeedFacingTheWaypointAndStopsShortOfALoneOne) {
    BehaviourRig rig;
    engine::Object& point = rig.make("Buoy", glm::vec3(0.0f, 0.0f, 30.0f));
    engine::Object& ski = rig.make("JetSki", glm::vec3(0.0f));
    auto& patrol = ski.addComponent<levelplay::Patrol>();
    patrol.points = {point.ref()};
    // One step lets the behaviour start before the timed second is measured.
    rig.engine().step();
    rig.stepSeconds(1.0);
    // One second of travel should cover about 10 units; the tolerance leaves room for a few
    // frames' worth of movement.
    EXPECT_NEAR(ski.transform().position().z, 10.0f, 0.35f);
    EXPECT_NEAR(glm::dot(ski.transform().forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);
    // Six seconds at that speed would reach z = 60, well past the buoy at 30, so this shows that
    // the ski really stops. It should park between z 27.5 and 28.
    rig.stepSeconds(5.0);
    const float left = glm::distance(ski.transform().position(), point.transform().position());
    EXPECT_LT(left, 2.5f);
    EXPECT_GT(left, 2.0f);  // it stops as soon as it is within 2.5 units
    const glm::vec3 parked = ski.transform().position();
    rig.stepSeconds(1.0);
    EXPECT_EQ(ski.transform().position(), parked);
}

TEST(Patrol, WaypointsAreVisitedInOrderAndRoundAgain) {
    BehaviourRig rig;
    engine::Object& a = rig.make("A", glm::vec3(0.0f, 0.0f, 10.0f));
    engine::Object& b = rig.make("B", glm::vec3(10.0f, 0.0f, 10.0f));
    engine::Object& c = rig.make("C", glm::vec3(10.0f, 0.0f, 0.0f));
    auto& patrol = rig.make("JetSki").addComponent<levelplay::Patrol>();
    patrol.points = {a.ref(), b.ref(), c.ref()};
    rig.engine().step();
    std::vector<std::string> visited;
    // Bounded at 720 steps, so a patrol that gets stuck fails the comparison below instead of
    // looping for ever.
    for (int frame = 0; frame < 60 * 12 && visited.size() < 5; ++frame) {
        const std::string heading = patrol.Destination->name();
        // Records a heading when it changes, not on each frame. Five entries are enough to see the
        // wrap: after C comes A again, then B.
        if (visited.empty() || visited.back() != heading) {
            visited.push_back(heading);
        }
        rig.engine().step();
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

TEST(ScaredRunningSound, VoiceByIdAndNothingForOtherIds) {
    for (int id : {0, 1, 2}) {
        SCOPED_TRACE("id " + std::to_string(id));
        // A fresh rig for each id, so the records hold this id's sound and nothing from the one
        // before.
        BehaviourRig rig;
        auto& voice = rig.make("Tourist").addComponent<levelplay::ScaredRunningSound>();
        voice.id = id;
        voice.Male = engine::AudioClip::fromSamples("male", std::vector<float>(4410, 0.1f));
        voice.Female = engine::AudioClip::fromSamples("female", std::vector<float>(4410, 0.1f));
        // The source must be there as soon as the component is added, before any step.
        ASSERT_TRUE(voice.Asource);
        EXPECT_FALSE(voice.Asource->loop);
        voice.Soundtype();
        rig.engine().step();
        auto* silent = rig.engine().services().get<engine::AudioSystem>().silentBackend();
        ASSERT_NE(silent, nullptr);
        const auto& records = silent->records();
        const char* expected[] = {"male", "female"};
        // Also keeps the index within the two expected names; id 2 takes the other branch, where
        // silence is the right answer.
        if (id < 2) {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].clip, expected[id]);
        } else {
            EXPECT_TRUE(records.empty());
        }
    }
}

TEST(LeftRightAnimation, LeftWinsOverRightAndAZeroWeightLeavesTheHandFree) {
    BehaviourRig rig;
    auto controller = std::make_shared<engine::AnimatorController>();
    // The controller has to declare the parameters the behaviour sets and the test reads back.
    controller->addBool("leftturn").addBool("rightturn").addBool("ideal").addState("ideal");
    engine::Object& rider = rig.make("Rider");
    auto& anim = rider.addComponent<engine::Animator>();
    anim.controller = controller;
    engine::Object& grip = rig.make("Grip", glm::vec3(1.0f, 2.0f, 3.0f));
    auto& pose = rider.addComponent<levelplay::LeftRightAnimation>();
    // Both turns are asked for at once, to show which takes precedence.
    pose.left = true;
    pose.right = true;
    pose.rightIK = grip.ref();
    pose.leftIk = grip.ref();
    // The left weight keeps its default, so both hands have the same target and differ in weight
    // alone: 0 for the right, 1 for the left.
    pose.IK_rightWeight = 0;
    rig.stepSeconds(0.1);
    EXPECT_TRUE(anim.getBool("leftturn"));
    EXPECT_FALSE(anim.getBool("rightturn"));
    EXPECT_FALSE(anim.getBool("ideal"));
    EXPECT_EQ(anim.ikPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(anim.ikPositionWeight(engine::AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(anim.ikPosition(engine::AvatarIKGoal::LeftHand), glm::vec3(1.0f, 2.0f, 3.0f));
    // With neither turn asked for, the pose must fall back to "ideal" and clear the earlier turn.
    pose.left = false;
    pose.right = false;
    rig.stepSeconds(0.05);
    EXPECT_TRUE(anim.getBool("ideal"));
    EXPECT_FALSE(anim.getBool("leftturn"));
}

}  // namespace
