/*
 * Tests the animator's state machine, its parameters and its inverse kinematics pass against a
 * running engine. The fixture installs an AnimationSystem, adds an Animator to one object and
 * gives it a small shared controller; tests then set parameters, step the engine and read back the
 * state. Setters store their value at once, but transitions are evaluated only when a frame runs,
 * so a step has to come between a change and the check of its effect. play() and reset() are the
 * exceptions and switch the state directly. The last tests build their own engine or controller to
 * cover installation order, invalid definitions and an animator that has no controller.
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
#include "tests/support/TestEngine.hpp"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorTransition;

// The predator's controller in miniature: idle and run on "isRunning", a one-way jump, a death
// reached from anywhere by the "Dead" trigger and left by "Revive", a weapon pose by int.
std::shared_ptr<const AnimatorController> predatorController() {
    // Built through a mutable pointer and returned as a pointer to const, so the animators that
    // share it cannot alter it. Parameters and states have to be declared before the transitions,
    // because addTransition throws on a name it does not know. No entry state is set here, and
    // animators start in "idle", the state added first.
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Attack")
        .addBool("isRunning")
        .addBool("Revive")
        .addTrigger("Dead")
        .addFloat("horizontal")
        .addFloat("vertical", 0.25f)
        .addInt("weaponType", 1)
        .addState("idle")
        .addState("run")
        .addState("jump", 0.5f, false)
        .addState("death", 1.0f, false)
        .addState("armed")
        .addState("walk");
    c->addTransition({"idle", "run", {{"isRunning", AnimatorConditionMode::If}}, {}});
    c->addTransition({"run", "idle", {{"isRunning", AnimatorConditionMode::IfNot}}, {}});
    // No condition, only an exit time: the jump is left once its 0.5 s clip has played through
    // once.
    c->addTransition({"jump", "idle", {}, 1.0f});
    c->addTransition({"any", "death", {{"Dead", AnimatorConditionMode::If}}, {}});
    c->addTransition({"death", "idle", {{"Revive", AnimatorConditionMode::If}}, {}});
    // Nothing leads out of "armed" except the "any" transition to "death", so an animator put
    // there stays until "Dead" is set or it is reset.
    c->addTransition({"idle", "armed", {{"weaponType", AnimatorConditionMode::Equals, 2}}, {}});
    // Walking starts above 0.5 and ends below 0.1. The default of 0.25 lies between the two, so it
    // neither starts a walk nor ends one, and a value hovering near one threshold does not make
    // the state flicker.
    c->addTransition({"idle", "walk", {{"vertical", AnimatorConditionMode::Greater, 0.5f}}, {}});
    c->addTransition({"walk", "idle", {{"vertical", AnimatorConditionMode::Less, 0.1f}}, {}});
    return c;
}

// Notes each layer it is called for and, while setGoal is on, sets a right-hand goal on the
// Animator of its own object. The recorded layers show how many passes reached it, and switching
// setGoal off shows what a pass leaves behind when no goal is given.
class IKRecorder : public engine::Behaviour {
public:
    std::vector<int> layers;
    glm::vec3 goal{1.0f, 2.0f, 3.0f};
    bool setGoal = true;
    void onAnimatorIK(int layer) override {
        layers.push_back(layer);
        if (setGoal) {
            // Looks up the Animator on the same object and uses it unchecked, so a recorder must
            // sit beside an Animator for its callback to work.
            auto* a = object().getComponent<engine::Animator>();
            a->setIKPosition(engine::AvatarIKGoal::RightHand, goal);
            a->setIKPositionWeight(engine::AvatarIKGoal::RightHand, 0.8f);
        }
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The controller is assigned after the component exists, and the state already reads "idle"
    // before any step.
    AnimatorTest() {
        engine::AnimationSystem::install(*te);
        animator = &te->createObject("predator").addComponent<engine::Animator>();
        animator->controller = predatorController();
    }
    testing_support::TestEngine te;
    // Points to a component that belongs to the engine's object; it must not be used once that
    // object has been removed.
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndHoldWhatIsSet) {
    EXPECT_FALSE(animator->getBool("Attack"));
    EXPECT_FLOAT_EQ(animator->getFloat("vertical"), 0.25f);
    EXPECT_EQ(animator->getInt("weaponType"), 1);
    EXPECT_EQ(animator->currentState(), "idle");

    // Read back below with no step in between: a setter takes effect at once, even though
    // transitions wait for the frame.
    animator->setBool("Attack", true);
    animator->setFloat("horizontal", -0.75f);
    animator->setInt("weaponType", 3);
    EXPECT_TRUE(animator->getBool("Attack"));
    EXPECT_FLOAT_EQ(animator->getFloat("horizontal"), -0.75f);
    EXPECT_EQ(animator->getInt("weaponType"), 3);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredQuietly) {
    const std::size_t linesBefore = te->log().lines().size();
    animator->setBool("Swiming", true);
    animator->setFloat("isRunning", 1.0f);  // a bool, not a float
    animator->setInt("horizontal", 4);      // a float, not an int
    animator->setTrigger("Attack");         // a bool, not a trigger
    // A NaN is dropped like a mistyped write, so "horizontal" keeps its default of 0.
    animator->setFloat("horizontal", std::numeric_limits<float>::quiet_NaN());
    // Gives a wrongly accepted write the chance to act: had setFloat changed the bool "isRunning",
    // this step would move the animator to "run".
    te->step();

    EXPECT_FALSE(animator->hasParameter("Swiming"));
    EXPECT_TRUE(animator->hasParameter("isRunning"));
    EXPECT_FALSE(animator->getBool("Swiming"));
    EXPECT_FALSE(animator->getBool("isRunning"));
    EXPECT_FALSE(animator->getBool("Attack"));
    EXPECT_FLOAT_EQ(animator->getFloat("horizontal"), 0.0f);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(te->log().lines().size(), linesBefore);
}

TEST_F(AnimatorTest, TransitionsTakeEffectAtTheEndOfTheFrame) {
    animator->setBool("isRunning", true);
    EXPECT_EQ(animator->currentState(), "idle");
    te->step();
    EXPECT_EQ(animator->currentState(), "run");
    animator->setBool("isRunning", false);
    te->step();
    EXPECT_EQ(animator->currentState(), "idle");
}

// A parameter change and the state it must lead to.
struct ParameterCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the tables below capture nothing
    // and get the animator as their argument.
    void (*set)(engine::Animator&);
    const char* expected;
};

TEST_F(AnimatorTest, ConditionsCompareEachParameterType) {
    const ParameterCase cases[] = {
        {"int equal", [](engine::Animator& a) { a.setInt("weaponType", 2); }, "armed"},
        {"int other", [](engine::Animator& a) { a.setInt("weaponType", 3); }, "idle"},
        {"float above", [](engine::Animator& a) { a.setFloat("vertical", 0.6f); }, "walk"},
        {"float at threshold", [](engine::Animator& a) { a.setFloat("vertical", 0.5f); }, "idle"},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts state and parameters back before each case. Without it the first case would leave
        // the animator in "armed", which has no way back to "idle", and the later cases would
        // fail.
        animator->reset();
        c.set(*animator);
        te->step();
        EXPECT_EQ(animator->currentState(), c.expected);
    }
}

// An animator whose parameters and state stay put skips its transitions; every kind of
// change must still be noticed however long it sat.
TEST_F(AnimatorTest, AChangeLongAfterTheStateSettledStillFires) {
    const ParameterCase cases[] = {
        {"bool", [](engine::Animator& a) { a.setBool("isRunning", true); }, "run"},
        {"int", [](engine::Animator& a) { a.setInt("weaponType", 2); }, "armed"},
        {"float", [](engine::Animator& a) { a.setFloat("vertical", 0.6f); }, "walk"},
        {"trigger", [](engine::Animator& a) { a.setTrigger("Dead"); }, "death"},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        animator->reset();
        // Several frames with nothing changing let the animator settle, so that the change
        // afterwards has to wake it again.
        te->runFrames(5);
        ASSERT_EQ(animator->currentState(), "idle");
        c.set(*animator);
        te->step();
        EXPECT_EQ(animator->currentState(), c.expected);
    }
}

// Both "isRunning" and "Dead" hold in the same frame while in "idle". "death" wins although the
// transition from "idle" to "run" was added to the controller earlier, so the order of adding does
// not decide between the two kinds.
TEST_F(AnimatorTest, AnyStateTransitionsComeBeforeTheStatesOwn) {
    animator->setBool("isRunning", true);
    animator->setTrigger("Dead");
    te->step();
    EXPECT_EQ(animator->currentState(), "death");
}

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    animator->setBool("isRunning", true);
    te->step();
    animator->setTrigger("Dead");
    te->step();
    EXPECT_EQ(animator->currentState(), "death");
    // getBool also reads a trigger, and it is false again as soon as the transition has used it
    // up.
    EXPECT_FALSE(animator->getBool("Dead"));

    te->runFrames(30);  // the "any" transition must not restart the death pose every frame
    EXPECT_EQ(animator->currentState(), "death");
    // The state was entered at the end of the previous step with its time at 0, so 30 frames at
    // 1/60 s give 0.5. A restart in between would leave a smaller value.
    EXPECT_NEAR(animator->stateTime(), 30.0f / 60.0f, 1e-4f);

    animator->setBool("Revive", true);
    te->step();
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST(AnimatorAnyState, MayRestartItsOwnStateWhenAllowed) {
    testing_support::TestEngine te;
    engine::AnimationSystem::install(*te);
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("hurt").addState("idle").addState("flinch");
    AnimatorTransition again{"any", "flinch", {{"hurt", AnimatorConditionMode::If}}, {}};
    // Without this flag, an "any" transition to the state already playing would not start it over.
    again.canTransitionToSelf = true;
    c->addTransition(again);
    auto& a = te->createObject("wolf").addComponent<engine::Animator>();
    a.controller = c;
    a.setTrigger("hurt");
    te->runFrames(10);
    ASSERT_EQ(a.currentState(), "flinch");
    a.setTrigger("hurt");  // a second hit starts the flinch over
    te->step();
    // The state had been running for about nine frames before the second trigger, so a time of 0
    // can only come from a restart.
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsItBeforeItFires) {
    animator->setTrigger("Dead");
    animator->resetTrigger("Dead");
    te->step();
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToPlayThrough) {
    animator->play("jump");
    EXPECT_EQ(animator->currentState(), "jump");
    // 0.4 s of a 0.5 s clip is a normalized time of 0.8, still short of the exit time 1. The
    // further 0.15 s makes 0.55 s, which passes it.
    te->runGameSeconds(0.4);
    EXPECT_EQ(animator->currentState(), "jump");
    EXPECT_GT(animator->normalizedTime(), 0.75f);
    te->runGameSeconds(0.15);
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateKeepsTheCurrentOne) {
    // "armed" does not loop back or lead on by itself with the default parameters, so the state is
    // sure to be the same three frames later.
    animator->play("armed");
    te->runFrames(3);
    const float before = animator->stateTime();
    animator->play("swim");
    EXPECT_EQ(animator->currentState(), "armed");
    EXPECT_FLOAT_EQ(animator->stateTime(), before);
}

TEST_F(AnimatorTest, ResetReturnsToEntryStateAndDefaults) {
    animator->setBool("isRunning", true);
    animator->setFloat("vertical", 0.9f);
    animator->setInt("weaponType", 5);
    animator->setTrigger("Dead");
    te->step();
    ASSERT_EQ(animator->currentState(), "death");

    // Takes effect without a step and restores the parameters to their declared defaults, not to
    // zero: "vertical" returns to 0.25 and "weaponType" to 1.
    animator->reset();
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    EXPECT_FALSE(animator->getBool("isRunning"));
    EXPECT_FLOAT_EQ(animator->getFloat("vertical"), 0.25f);
    EXPECT_EQ(animator->getInt("weaponType"), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    animator->setEnabled(false);
    // Stored although the animator is disabled. The value is kept, and the first step after
    // enabling acts on it.
    animator->setBool("isRunning", true);
    te->runFrames(5);
    EXPECT_EQ(animator->currentState(), "idle");
    animator->setEnabled(true);
    te->step();
    EXPECT_EQ(animator->currentState(), "run");
}

TEST_F(AnimatorTest, IKPassCallsBehavioursOfTheObjectAndRecordsGoals) {
    auto& recorder = animator->object().addComponent<IKRecorder>();
    auto& other = te->createObject("bystander").addComponent<IKRecorder>();
    te->step();
    // One entry after one step: a single call for layer 0. The bystander shows that a pass reaches
    // only behaviours on the animator's own object.
    EXPECT_EQ(recorder.layers, std::vector<int>{0});
    EXPECT_TRUE(other.layers.empty());
    EXPECT_EQ(animator->ikPosition(engine::AvatarIKGoal::RightHand), recorder.goal);
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(engine::AvatarIKGoal::RightHand), 0.8f);
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(engine::AvatarIKGoal::LeftHand), 0.0f);

    recorder.setGoal = false;  // a goal not set again in a pass no longer pulls the hand
    te->step();
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);

    recorder.setEnabled(false);
    te->step();
    // Two calls from the first two steps; the third pass leaves the disabled recorder out.
    EXPECT_EQ(recorder.layers.size(), 2u);
}

// Listeners that come after the passes began: one added to a running animator's object, and one
// added while the animator was off, which is switched on again with nothing else added since.
TEST_F(AnimatorTest, ListenersAddedLaterAreCalledFromTheNextPass) {
    // Lets two passes go by without a listener, so the animator may already have settled on having
    // none when one is added.
    te->step();
    te->step();
    auto& late = animator->object().addComponent<IKRecorder>();
    te->step();
    EXPECT_EQ(late.layers, std::vector<int>{0});

    auto& second = te->createObject("second").addComponent<engine::Animator>();
    second.controller = predatorController();
    te->step();
    second.setEnabled(false);
    auto& whileOff = second.object().addComponent<IKRecorder>();
    te->step();
    second.setEnabled(true);
    te->step();
    EXPECT_EQ(whileOff.layers, std::vector<int>{0});
    // One pass from the step after it was added and three from the steps since. Adding and
    // switching the second animator must not cost the first one's listener a call.
    EXPECT_EQ(late.layers.size(), 4u);
}

// An animator nobody on its object listens to skips its pass, but a weight set from an update
// still lasts only until the next pass, as with a listener.
TEST_F(AnimatorTest, GoalSetOutsideThePassLastsUntilTheNextPassWithoutListeners) {
    te->step();
    animator->setIKPositionWeight(engine::AvatarIKGoal::RightHand, 0.6f);
    animator->setIKRotationWeight(engine::AvatarIKGoal::LeftHand, 0.4f);
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(engine::AvatarIKGoal::RightHand), 0.6f);
    te->step();
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(animator->ikRotationWeight(engine::AvatarIKGoal::LeftHand), 0.0f);
}

TEST_F(AnimatorTest, RemovedAnimatorLeavesTheSystem) {
    auto& system = te->services().get<engine::AnimationSystem>();
    ASSERT_EQ(system.animatorCount(), 1u);
    te->remove(animator->object());
    // The removal shows in the count only after this step, so the test does not check the count
    // directly after remove().
    te->step();
    EXPECT_EQ(system.animatorCount(), 0u);
    te->step();  // a frame with nothing left must not touch the removed animator
}

// The animator is enabled and has a parameter set while no system exists yet. install() must find
// it, and the stored value must still lead to "run" on the first step.
TEST(AnimationSystemInstall, PicksUpAnimatorsEnabledBeforeIt) {
    testing_support::TestEngine te;
    auto& a = te->createObject("early").addComponent<engine::Animator>();
    a.controller = predatorController();
    a.setBool("isRunning", true);
    auto& system = engine::AnimationSystem::install(*te);
    EXPECT_EQ(&engine::AnimationSystem::install(*te), &system);  // installing twice is one system
    te->step();
    EXPECT_EQ(a.currentState(), "run");
}

TEST(AnimatorControllerBuild, RejectsInconsistentDefinitions) {
    AnimatorController c;
    c.addBool("Attack").addState("idle");
    EXPECT_THROW(c.addBool("Attack"), std::invalid_argument);
    EXPECT_THROW(c.addState("idle"), std::invalid_argument);
    // "any" is reserved as the source name that matches whichever state is current, so no real
    // state may bear it.
    EXPECT_THROW(c.addState("any"), std::invalid_argument);
    EXPECT_THROW(c.addState("zero", 0.0f), std::invalid_argument);
    EXPECT_THROW(c.addTransition(AnimatorTransition{"idle", "swim", {}, {}}),
                 std::invalid_argument);
    EXPECT_THROW(c.addTransition(AnimatorTransition{"swim", "idle", {}, {}}),
                 std::invalid_argument);
    // Both states exist here, which leaves the unknown parameter as the only reason to throw.
    EXPECT_THROW(c.addTransition(AnimatorTransition{
                     "idle", "idle", {{"Swiming", AnimatorConditionMode::If}}, {}}),
                 std::invalid_argument);
    EXPECT_THROW(c.setEntryState("swim"), std::invalid_argument);
    // A rejected transition must leave nothing behind; the controller stays as it was before the
    // failed call.
    EXPECT_TRUE(c.transitions().empty());
}

// With no controller, setters and play() do nothing, the frame runs through, and the getters
// answer with an empty name or false.
TEST(AnimatorWithoutController, AnswersEmpty) {
    testing_support::TestEngine te;
    auto& a = te->createObject("bare").addComponent<engine::Animator>();
    a.setBool("Attack", true);
    a.play("idle");
    te->step();
    EXPECT_EQ(a.currentState(), "");
    EXPECT_FALSE(a.getBool("Attack"));
    EXPECT_FALSE(a.hasParameter("Attack"));
}

}  // namespace
