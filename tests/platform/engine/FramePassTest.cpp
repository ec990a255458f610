#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/animation/AnimatorController.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TestEngine;

// Overrides onUpdate only: its fixed and late hooks are the engine's do-nothing defaults, which
// the passes learn to skip. The overridden one must keep coming every frame.
struct UpdateOnly : engine::Behaviour {
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// Overrides the two hooks UpdateOnly leaves alone.
struct FixedAndLate : engine::Behaviour {
    int fixed = 0;
    int late = 0;
    void onFixedUpdate() override { ++fixed; }
    void onLateUpdate() override { ++late; }
};

// A pair on one object, and loose objects made and removed around it so that the engine's lists
// are compacted and its entries move.
TEST(FramePass, OverriddenHooksKeepRunningWhileDefaultHooksAreSkipped) {
    TestEngine e;
    engine::Object& early = e->createObject("early");  // its removal moves the pair's entries
    early.addComponent<FixedAndLate>();
    early.addComponent<UpdateOnly>();
    engine::Object& o = e->createObject("pair");
    auto& a = o.addComponent<UpdateOnly>();
    auto& b = o.addComponent<FixedAndLate>();
    e->runFrames(1);  // the start frame
    e->remove(early);
    for (int round = 0; round < 3; ++round) {
        engine::Object& extra = e->createObject("extra");
        extra.addComponent<UpdateOnly>();
        e->runFrames(3);
        e->remove(extra);
    }
    e->runFrames(3);
    // 13 frames of 1/60 s, each with its update and late calls (the first after the start).
    EXPECT_EQ(a.updates, 13);
    EXPECT_EQ(b.late, 13);
    EXPECT_EQ(b.fixed, 10);  // floor(13 / 60 / 0.02)
}

TEST(FramePass, DisabledThenEnabledAgainResumesItsCalls) {
    TestEngine e;
    engine::Object& o = e->createObject("one");
    auto& a = o.addComponent<UpdateOnly>();
    e->runFrames(2);
    a.setEnabled(false);
    e->runFrames(2);
    o.setActive(false);
    a.setEnabled(true);
    e->runFrames(2);
    EXPECT_EQ(a.updates, 2);
    o.setActive(true);
    e->runFrames(2);
    EXPECT_EQ(a.updates, 4);
}

// The IK pass reaches the receivers that override onAnimatorIK, frame after frame, beside
// behaviours that do not.
TEST(FramePass, IkPassKeepsCallingItsReceivers) {
    struct Receiver : engine::Behaviour {
        int passes = 0;
        void onAnimatorIK(int) override { ++passes; }
    };
    TestEngine e;
    engine::Object& o = e->createObject("rider");
    auto& animator = o.addComponent<engine::Animator>();
    animator.controller = std::make_shared<engine::AnimatorController>();
    o.addComponent<UpdateOnly>();
    auto& receiver = o.addComponent<Receiver>();
    for (int i = 0; i < 4; ++i) {
        animator.runIKPass(0);
    }
    EXPECT_EQ(receiver.passes, 4);
}

// World positions through a chain with rotations and an uneven scale, against the matrices the
// renderer uses, and back.
TEST(FramePass, WorldPositionsMatchTheWorldMatrixThroughAChain) {
    TestEngine e;
    engine::Object& root = e->createObject("root");
    root.transform().setLocalPosition({3.0f, -1.0f, 2.0f});
    root.transform().setLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))));
    root.transform().setLocalScale({2.0f, 0.5f, 1.5f});
    engine::Object& mid = e->createObject("mid", &root);
    mid.transform().setLocalPosition({0.5f, 4.0f, -2.0f});
    mid.transform().setLocalRotation(glm::angleAxis(-1.1f, glm::vec3(0, 0, 1)));
    mid.transform().setLocalScale({1.0f, 3.0f, 0.25f});
    engine::Object& leaf = e->createObject("leaf", &mid);
    leaf.transform().setLocalPosition({1.0f, 2.0f, 3.0f});

    const glm::vec3 viaMatrix = glm::vec3(leaf.transform().worldMatrix()[3]);
    const glm::vec3 position = leaf.transform().position();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(position[i], viaMatrix[i], 1e-4f);
    }
    const glm::vec3 target(-7.0f, 5.0f, 11.0f);
    leaf.transform().setPosition(target);
    const glm::vec3 placed = leaf.transform().position();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(placed[i], target[i], 1e-4f);
    }
}

}  // namespace
