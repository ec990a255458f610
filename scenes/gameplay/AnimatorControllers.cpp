/*
 * Builds the transition graphs for the predator, for people and for riders. Each graph is
 * assembled on the first call of its getter, kept in a function-local static and handed out as a
 * shared pointer to const, so all models using it read one graph and none can change it. The order
 * of the addTransition calls is part of the behaviour: when several transitions could fire in one
 * frame, the one added earlier wins. State and parameter names are plain strings that other
 * classes also use, so a rename has to be made everywhere at once.
 */
#include "scenes/gameplay/AnimatorControllers.hpp"

#include <string>
#include <vector>

namespace scenes::gameplay {
namespace {

using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorTransition;
using Mode = AnimatorConditionMode;

// The threshold matters to Greater and Less; flag tests with If and IfNot leave it at 0.
AnimatorCondition when(std::string parameter, Mode mode, float threshold = 0.0f) {
    return AnimatorCondition{std::move(parameter), mode, threshold};
}

// All conditions of one transition must hold together, so alternatives need separate transitions.
// An exit time is given where a one-shot pose should play out before it is left; with an empty
// condition list it is the sole reason to leave.
AnimatorTransition go(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                      std::optional<float> exitTime = std::nullopt) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    return t;
}

constexpr float kStickDeadZone = 0.1f;

// The stick is pushed in some direction: one transition per half axis.
void addStickTransitions(AnimatorController& c, const std::string& from, const std::string& to) {
    // Four transitions act as an "or". With vertical at 0 and horizontal at -0.5 only the last one
    // matches, and that is enough to start walking.
    c.addTransition(go(from, to, {when("vertical", Mode::Greater, kStickDeadZone)}));
    c.addTransition(go(from, to, {when("vertical", Mode::Less, -kStickDeadZone)}));
    c.addTransition(go(from, to, {when("horizontal", Mode::Greater, kStickDeadZone)}));
    c.addTransition(go(from, to, {when("horizontal", Mode::Less, -kStickDeadZone)}));
}

std::vector<AnimatorCondition> stickReleased() {
    // One transition with four conditions acts as an "and": both axes must lie inside the dead
    // zone. With vertical at 0 and horizontal at 0.3 the third condition fails, so the model keeps
    // walking.
    return {when("vertical", Mode::Less, kStickDeadZone),
            when("vertical", Mode::Greater, -kStickDeadZone),
            when("horizontal", Mode::Less, kStickDeadZone),
            when("horizontal", Mode::Greater, -kStickDeadZone)};
}

std::shared_ptr<const AnimatorController> buildPredator() {
    auto c = std::make_shared<AnimatorController>();
    // CatchPunch reads the "Attack" flag by this name, and EatingPose looks for the state of the
    // same name, so both spellings must stay as they are.
    c->addBool("Attack")
        .addBool("Revive")
        .addBool("isRunning")
        .addBool("attack1")
        .addBool("attack2")
        .addBool("hurt")
        .addBool("Swiming")
        .addBool("jump")
        .addTrigger("Dead")
        .addFloat("horizontal")
        .addFloat("vertical")
        .addInt("weaponType");
    c->addState("idle", 1.0f)
        .addState("walk", 1.0f)
        .addState("run", 0.6f)
        .addState("jump", 0.8f, false)
        .addState("roll", 0.5f, false)
        .addState("Attack", 0.9f)
        .addState("swim", 1.2f)
        .addState("hurt", 0.25f, false)
        .addState("attack1", 0.7f, false)
        .addState("attack2", 0.7f, false)
        .addState("dead", 1.5f, false);
    const std::string any(AnimatorController::kAnyState);
    // Death first: it wins over everything else in the frame it happens.
    c->addTransition(go(any, "dead", {when("Dead", Mode::If)}));
    // Needs the exit time as well as the flag, so a revive granted early does not cut the death
    // pose short.
    c->addTransition(go("dead", "idle", {when("Revive", Mode::If)}, 1.0f));
    // A flag rather than a trigger: the pose lasts for as long as "Attack" stays true, and the
    // next transition ends it once the flag drops.
    c->addTransition(go(any, "Attack", {when("Attack", Mode::If)}));
    c->addTransition(go("Attack", "idle", {when("Attack", Mode::IfNot)}));
    c->addTransition(go(any, "hurt", {when("hurt", Mode::If)}));
    c->addTransition(go("hurt", "idle", {when("hurt", Mode::IfNot)}));
    c->addTransition(go(any, "attack1", {when("attack1", Mode::If)}));
    c->addTransition(go(any, "attack2", {when("attack2", Mode::If)}));
    // These two leave by time and do not look at their flags. A flag still true by then sends the
    // model straight back in from any state, so whoever sets it must also clear it.
    c->addTransition(go("attack1", "idle", {}, 1.0f));
    c->addTransition(go("attack2", "idle", {}, 1.0f));
    // Added before the stick transitions, so a predator that enters water with the stick pushed
    // swims instead of starting to walk.
    c->addTransition(go("idle", "swim", {when("Swiming", Mode::If)}));
    c->addTransition(go("walk", "swim", {when("Swiming", Mode::If)}));
    c->addTransition(go("run", "swim", {when("Swiming", Mode::If)}));
    c->addTransition(go("swim", "idle", {when("Swiming", Mode::IfNot)}));
    c->addTransition(go("jump", "idle", {}, 1.0f));
    c->addTransition(go("roll", "idle", {}, 1.0f));
    addStickTransitions(*c, "idle", "walk");
    c->addTransition(go("walk", "idle", stickReleased()));
    // Running is entered from walk alone: with "isRunning" already set, a predator standing still
    // passes through walk first.
    c->addTransition(go("walk", "run", {when("isRunning", Mode::If)}));
    // Comes before the transition to idle, so when the stick and "isRunning" are let go in the
    // same frame the model steps down through walk.
    c->addTransition(go("run", "walk", {when("isRunning", Mode::IfNot)}));
    c->addTransition(go("run", "idle", stickReleased()));
    return c;
}

std::shared_ptr<const AnimatorController> buildPerson() {
    auto c = std::make_shared<AnimatorController>();
    // "Attack" is a trigger here, unlike the predator's flag: it is fired once per blow, and the
    // pose ends by its exit time.
    c->addBool("isWalking").addBool("isRunning").addTrigger("Attack").addTrigger("Dead");
    c->addState("idle").addState("walk").addState("run").addState("attack", 0.6f, false);
    c->addState("fall", 1.0f, false);
    const std::string any(AnimatorController::kAnyState);
    c->addTransition(go(any, "fall", {when("Dead", Mode::If)}));
    c->addTransition(go(any, "attack", {when("Attack", Mode::If)}));
    c->addTransition(go("attack", "idle", {}, 1.0f));
    // Running is tested before walking, so a person with both flags set goes from idle straight to
    // run.
    c->addTransition(go("idle", "run", {when("isRunning", Mode::If)}));
    c->addTransition(go("walk", "run", {when("isRunning", Mode::If)}));
    c->addTransition(go("idle", "walk", {when("isWalking", Mode::If)}));
    c->addTransition(go("run", "idle", {when("isRunning", Mode::IfNot)}));
    c->addTransition(go("walk", "idle", {when("isWalking", Mode::IfNot)}));
    return c;
}

std::shared_ptr<const AnimatorController> buildRider() {
    auto c = std::make_shared<AnimatorController>();
    // "ideal" starts out true, so a rider nobody has steered yet sits straight.
    c->addBool("leftturn").addBool("rightturn").addBool("ideal", true);
    c->addState("ideal").addState("leftturn").addState("rightturn");
    const std::string any(AnimatorController::kAnyState);
    // Each pose shares its name with its flag, so one string serves for both. "ideal" is added
    // first and wins over a turn, so it has to be cleared for the rider to lean.
    for (const char* pose : {"ideal", "leftturn", "rightturn"}) {
        c->addTransition(go(any, pose, {when(pose, Mode::If)}));
    }
    return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> predatorController() {
    static const auto controller = buildPredator();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> personController() {
    static const auto controller = buildPerson();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> riderController() {
    static const auto controller = buildRider();
    return controller;
}

}  // namespace scenes::gameplay
