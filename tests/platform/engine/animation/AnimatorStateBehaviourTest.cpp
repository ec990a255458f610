/*
 * Checks the enter, update and exit calls that behaviours attached to animator states receive. The
 * fixture builds a controller with idle and run states, switched by a bool, and gives each state a
 * recipe that makes a CallLog. Animators using that controller are stepped by the engine, and the
 * tests read the logs back through getBehaviour. Failing behaviours and bad recipes are covered
 * too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/animation/AnimatorController.hpp"
#include "platform/engine/animation/AnimatorStateBehaviour.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::AnimatorConditionMode;

// Writes down every call it gets, as "<tag> enter|update|exit".
class CallLog : public engine::AnimatorStateBehaviour {
public:
    explicit CallLog(std::string tag) : tag_(std::move(tag)) {}
    void onStateEnter(engine::Animator&, float t) override { note("enter", t); }
    void onStateUpdate(engine::Animator&, float t) override { note("update", t); }
    void onStateExit(engine::Animator&, float t) override { note("exit", t); }

    std::vector<std::string> calls;
    // Normalised time passed with the latest call; stays at -1 until there is one.
    float lastTime = -1.0f;

private:
    void note(const char* what, float t) {
        calls.push_back(tag_ + " " + what);
        lastTime = t;
    }
    std::string tag_;
};

// Fails on entry, to show that an exception from a behaviour does not stop its animator.
class Throws : public engine::AnimatorStateBehaviour {
public:
    void onStateEnter(engine::Animator&, float) override { throw std::runtime_error("no clip"); }
};

class AnimatorStateBehaviourTest : public ::testing::Test {
protected:
    AnimatorStateBehaviourTest() {
        engine::AnimationSystem::install(*te);
        // Built through a non-const pointer, then kept as const, so tests share it unchanged and
        // must copy it to add anything.
        auto c = std::make_shared<engine::AnimatorController>();
        c->addBool("isRunning").addState("idle", 2.0f).addState("run");
        c->addTransition({"idle", "run", {{"isRunning", AnimatorConditionMode::If}}, {}});
        c->addTransition({"run", "idle", {{"isRunning", AnimatorConditionMode::IfNot}}, {}});
        // A recipe rather than an instance, so that each animator can get a log of its own.
        c->addStateBehaviour("idle", [] { return std::make_unique<CallLog>("idle"); });
        c->addStateBehaviour("run", [] { return std::make_unique<CallLog>("run"); });
        controller = c;
    }

    engine::Animator& animated(const char* name) {
        auto& a = te->createObject(name).addComponent<engine::Animator>();
        a.controller = controller;
        return a;
    }

    // The calls that the idle state's behaviour of `a` got, in order.
    static std::vector<std::string> callsOf(engine::Animator& a) {
        // Both states carry a CallLog; the one returned here is idle's, as the tags checked in the
        // first test confirm. Null is turned into an empty list, so callers need no check.
        auto* idle = a.getBehaviour<CallLog>();
        return idle != nullptr ? idle->calls : std::vector<std::string>{};
    }

    testing_support::TestEngine te;
    std::shared_ptr<const engine::AnimatorController> controller;
};

TEST_F(AnimatorStateBehaviourTest, EnterUpdateAndExitFollowTheStates) {
    auto& a = animated("predator");
    te->runFrames(2);
    auto* idle = a.getBehaviour<CallLog>();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->calls, (std::vector<std::string>{"idle enter", "idle update"}));

    a.setBool("isRunning", true);
    te->step();
    EXPECT_EQ(idle->calls.back(), "idle exit");
    // Time advances before the transition is taken: 3/60 = 0.05 s over a 2 s clip gives 0.025.
    EXPECT_NEAR(idle->lastTime, (3.0f / 60.0f) / 2.0f, 1e-5f);  // 3 frames into a 2-s clip
    te->step();
    a.play("idle");  // leaving by play() counts as leaving too
    EXPECT_EQ(idle->calls.back(), "idle enter");
    // Enter, update, exit, enter. The frame that left idle gave just the exit, with no update
    // before it, and play() made its calls at once without a step.
    EXPECT_EQ(idle->calls.size(), 4u);
}

TEST_F(AnimatorStateBehaviourTest, EachAnimatorHasItsOwnCopies) {
    auto& first = animated("first");
    auto& second = animated("second");
    second.setEnabled(false);
    te->runFrames(3);
    // One enter followed by two updates.
    EXPECT_EQ(callsOf(first).size(), 3u);
    EXPECT_TRUE(callsOf(second).empty());
    EXPECT_NE(first.getBehaviour<CallLog>(), second.getBehaviour<CallLog>());
}

TEST_F(AnimatorStateBehaviourTest, ResetEntersTheEntryStateAfresh) {
    auto& a = animated("predator");
    te->runFrames(2);
    a.reset();
    te->step();
    // Without the reset this third frame would have logged an update.
    EXPECT_EQ(callsOf(a).back(), "idle enter");
}

TEST_F(AnimatorStateBehaviourTest, FailingBehaviourIsLoggedAndTheStateMachineGoesOn) {
    // A copy, so the throwing behaviour stays out of the fixture's shared controller. Here run has
    // both its CallLog and the one that throws.
    auto c = std::make_shared<engine::AnimatorController>(*controller);
    c->addStateBehaviour("run", [] { return std::make_unique<Throws>(); });
    auto& a = te->createObject("predator").addComponent<engine::Animator>();
    a.controller = c;
    a.setBool("isRunning", true);
    te->runFrames(2);
    EXPECT_EQ(a.currentState(), "run");
    EXPECT_TRUE(te->log().containsSubstring("no clip"));
}

TEST(AnimatorStateBehaviourRecipe, NeedsAKnownStateAndARecipe) {
    engine::AnimatorController c;
    c.addState("idle");
    EXPECT_THROW(c.addStateBehaviour("swim", [] { return std::make_unique<CallLog>("x"); }),
                 std::invalid_argument);
    // An empty recipe is refused when it is added, not later when an animator would have to call
    // it.
    EXPECT_THROW(c.addStateBehaviour("idle", {}), std::invalid_argument);
}

}  // namespace
