/*
 * Plays a shared, constant controller for one object, keeping the changing part here: parameter
 * values as floats in the controller's parameter order, the current state and its time. Setters
 * only store values; advance later moves the time and tries the transitions, so a stored value
 * takes effect at the next step. Binding is lazy: whatever writes values or moves the state calls
 * bind() first, while const readers answer with the controller's defaults until then. The IK pass
 * is separate from the state machine and works on goals that the object's other behaviours fill
 * in.
 */
#include "platform/engine/animation/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/animation/AnimationSystem.hpp"

namespace engine {

namespace {

bool isBoolLike(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}

// The match is one-sided: a Bool access also reaches a trigger, so setBool and getBool work on
// one, but setTrigger on a Bool parameter is ignored.
bool typeMatches(AnimatorParameterType wanted, AnimatorParameterType actual) {
    return wanted == actual || (wanted == AnimatorParameterType::Bool && isBoolLike(actual));
}

}  // namespace

bool Animator::hasParameter(std::string_view name) const {
    return controller && controller->parameterIndex(name).has_value();
}

void Animator::setBool(std::string_view name, bool value) {
    store(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}

bool Animator::getBool(std::string_view name) const {
    return read(name, AnimatorParameterType::Bool) != 0.0f;
}

// Values are held as floats, so whole numbers up to 16,777,216 in size come back from getInt
// exactly; larger ones may be rounded.
void Animator::setInt(std::string_view name, int value) {
    store(name, AnimatorParameterType::Int, static_cast<float>(value));
}

int Animator::getInt(std::string_view name) const {
    return static_cast<int>(read(name, AnimatorParameterType::Int));
}

void Animator::setFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        return;  // a NaN would poison every comparison of the state machine
    }
    store(name, AnimatorParameterType::Float, value);
}

float Animator::getFloat(std::string_view name) const {
    return read(name, AnimatorParameterType::Float);
}

void Animator::setTrigger(std::string_view name) {
    store(name, AnimatorParameterType::Trigger, 1.0f);
}

void Animator::resetTrigger(std::string_view name) {
    store(name, AnimatorParameterType::Trigger, 0.0f);
}

void Animator::play(std::string_view stateName) {
    if (!controller) {
        return;
    }
    if (auto index = controller->stateIndex(stateName)) {
        // Must come before enterState: a later bind would put the entry state back over the one
        // chosen here.
        bind();
        enterState(*index);
    }
}

// Before binding, this names the entry state, the one bind() would choose. The empty name is
// static because a reference is returned.
const std::string& Animator::currentState() const {
    static const std::string none;
    if (!controller || controller->states().empty()) {
        return none;
    }
    const std::size_t index = bound() ? state_ : controller->entryState();
    return controller->states()[index].name;
}

// Not wrapped at the end of the clip: 3 seconds in a state of length 2 give 1.5.
float Animator::normalizedTime() const {
    if (!controller || controller->states().empty()) {
        return 0.0f;
    }
    const std::size_t index = bound() ? state_ : controller->entryState();
    return stateTime() / controller->states()[index].length;
}

void Animator::reset() {
    // Forgetting the controller makes bind() reload the defaults. logicOf_ stays, so the same
    // state behaviour objects are kept, and no onStateExit is called.
    bound_ = nullptr;
    bind();
    entered_ = false;  // the entry state is entered afresh in the next frame
    for (IKGoal& goal : ik_) {
        goal = IKGoal{};
    }
}

void Animator::setIKPosition(AvatarIKGoal goal, glm::vec3 position) {
    goalAt(goal).position = position;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    goalAt(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
    // Set even for a weight of 0; it only tells the next pass that there are goals to clear.
    ikWeighted_ = true;
}

void Animator::setIKRotation(AvatarIKGoal goal, glm::quat rotation) {
    goalAt(goal).rotation = rotation;
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    goalAt(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
    ikWeighted_ = true;
}

// The frame that announces a state still advances its time and may already leave it. onStateUpdate
// is left out on that frame and on one where a transition fires.
void Animator::advance(float dt) {
    if (!controller || controller->states().empty()) {
        return;
    }
    bind();
    const bool firstFrame = !entered_;
    if (firstFrame) {
        entered_ = true;
        notify(&AnimatorStateBehaviour::onStateEnter);
    }
    // Both speeds multiply: dt 0.02 with animator speed 1.5 and state speed 2 adds 0.06 seconds.
    stateTime_ += dt * speed * controller->states()[state_].speed;
    if (fireTransition()) {
        return;
    }
    if (!firstFrame) {
        notify(&AnimatorStateBehaviour::onStateUpdate);
    }
}

// Transitions from any state go first, so that a death beats whatever the pose was doing. At
// most one fires per frame, so that a loop of them cannot spin.
bool Animator::fireTransition() {
    if (!unsettled_ && !controller->hasTimedTransitions(state_)) {
        return false;
    }
    // Cleared before the search, not after: enterState and the values stored by its callbacks set
    // it again, so that the next frame tries the new state's transitions.
    unsettled_ = false;
    for (const auto* list :
         {&controller->transitionsFromAny(), &controller->transitionsFrom(state_)}) {
        for (const auto& t : *list) {
            if (mayFire(t)) {
                // Before enterState, so that a trigger set again by an exit or enter callback is
                // not wiped with the used one.
                consumeTriggers(t);
                enterState(t.to);
                return true;
            }
        }
    }
    return false;
}

bool Animator::mayFire(const AnimatorController::CompiledTransition& t) const {
    // Without this, an any-state transition whose conditions stay true would restart its own
    // target frame after frame.
    if (!t.from && t.to == state_ && !t.canTransitionToSelf) {
        return false;
    }
    // The exit time is a fraction of the state's length: 0.9 of a 2-second state waits until 1.8
    // seconds. Once passed it stays passed, since the time does not wrap.
    if (t.exitTime && normalizedTime() < *t.exitTime) {
        return false;
    }
    return conditionsHold(t);
}

void Animator::runIKPass(int layer) {
    refreshIKReceivers();
    callIKReceivers(layer);
}

void Animator::callIKReceivers(int layer) {
    // Weights left from an earlier pass still need clearing when no receiver remains, hence the
    // second test.
    if (!controller || (ikReceivers_.empty() && !ikWeighted_)) {
        return;  // most of a crowd: no goal to clear and nobody to call
    }
    for (IKGoal& goal : ik_) {
        goal.positionWeight = 0.0f;  // goals hold for one pass; the receivers set them again
        goal.rotationWeight = 0.0f;
    }
    // Lowered before the calls, since receivers that set a weight raise it again for the next
    // pass.
    ikWeighted_ = false;
    for (Behaviour* receiver : ikReceivers_) {
        if (receiver->isActiveAndEnabled()) {
            engine().guarded("onAnimatorIK", [receiver, layer] { receiver->onAnimatorIK(layer); });
        }
    }
    // Behaviours that do not take the call leave the list for good: most animators have none.
    std::erase_if(ikReceivers_, [](const Behaviour* b) { return b->animatorIKIsIdle(); });
}

// Without a system yet, nothing is lost: AnimationSystem::install collects the animators that are
// already active.
void Animator::onEnable() {
    if (auto* system = engine().services().find<AnimationSystem>()) {
        system->add(*this);
    }
}

void Animator::onDisable() {
    if (system_ != nullptr) {
        system_->removeAnimator(*this);
    }
}

// The system holds raw pointers, so an animator destroyed while still listed must take itself out.
// After onDisable system_ is null and this does nothing.
Animator::~Animator() {
    if (system_ != nullptr) {
        system_->removeAnimator(*this);
    }
}

// Does nothing while the controller is the same; a swapped one drops all values and starts at its
// own entry state.
void Animator::bind() {
    if (bound()) {
        return;
    }
    bound_ = controller.get();
    values_.clear();
    if (!controller) {
        return;
    }
    for (const AnimatorParameter& p : controller->parameters()) {
        values_.push_back(p.defaultValue);
    }
    state_ = controller->entryState();
    stateTime_ = 0.0f;
    unsettled_ = true;
    makeStateLogic();
}

// Each animator keeps its own copies of the controller's state behaviours, made once per
// controller.
void Animator::makeStateLogic() {
    // Compared apart from bound_, so a reset does not rebuild the objects and pointers from
    // getBehaviour outlive it.
    if (logicOf_ == controller.get()) {
        return;
    }
    logicOf_ = controller.get();
    // The new controller's entry state is announced by the next advance; the old state gets no
    // onStateExit.
    entered_ = false;
    stateLogic_.clear();
    for (const auto& recipes : controller->stateBehaviours()) {
        // One list per entry, even when empty, because notify looks the lists up by state index.
        auto& made = stateLogic_.emplace_back();
        for (const auto& make : recipes) {
            if (auto logic = make()) {
                made.push_back(std::move(logic));
            }
        }
    }
    // A crowd's controllers carry no state behaviours; with no lists at all, each frame's notify
    // stops at the size check instead of reading a list per state.
    if (std::all_of(stateLogic_.begin(), stateLogic_.end(),
                    [](const auto& logic) { return logic.empty(); })) {
        stateLogic_.clear();
    }
}

void Animator::notify(void (AnimatorStateBehaviour::*call)(Animator&, float)) {
    if (state_ >= stateLogic_.size() || stateLogic_[state_].empty()) {
        return;
    }
    const float t = normalizedTime();
    for (const auto& logic : stateLogic_[state_]) {
        engine().guarded("animator state behaviour", [&] { ((*logic).*call)(*this, t); });
    }
}

float* Animator::slot(std::string_view name, AnimatorParameterType type) {
    if (!controller) {
        return nullptr;
    }
    auto index = controller->parameterIndex(name);
    if (!index || !typeMatches(type, controller->parameters()[*index].type)) {
        return nullptr;
    }
    // Before this, values_ may be empty or laid out for another controller. The pointer returned
    // below holds only until the next rebind.
    bind();
    return &values_[*index];
}

void Animator::store(std::string_view name, AnimatorParameterType type, float value) {
    // Storing an equal value does not unsettle the animator, so a setter called every frame with
    // the same value costs no transition search.
    if (float* v = slot(name, type); v != nullptr && *v != value) {
        *v = value;
        unsettled_ = true;
    }
}

float Animator::read(std::string_view name, AnimatorParameterType type) const {
    if (!controller) {
        return 0.0f;
    }
    auto index = controller->parameterIndex(name);
    if (!index) {
        return 0.0f;
    }
    const AnimatorParameter& p = controller->parameters()[*index];
    if (!typeMatches(type, p.type)) {
        return 0.0f;
    }
    // A const read cannot bind, so it gives the default that bind() would load.
    return bound() ? values_[*index] : p.defaultValue;
}

// Conditions are joined by "and", and an empty list holds, so a transition with just an exit time
// fires once that is reached. The animator must be bound, as parameters are read by index.
bool Animator::conditionsHold(const AnimatorController::CompiledTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values_[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Clears just the triggers named by the transition that fired; others stay set until one uses
// them.
void Animator::consumeTriggers(const AnimatorController::CompiledTransition& t) {
    for (const auto& c : t.conditions) {
        if (controller->parameters()[c.parameter].type == AnimatorParameterType::Trigger) {
            values_[c.parameter] = 0.0f;
        }
    }
}

void Animator::enterState(std::size_t state) {
    if (entered_) {
        // Called while state_ and stateTime_ still describe the old state, so its behaviours get
        // the time they reached. A state never announced gets no exit.
        notify(&AnimatorStateBehaviour::onStateExit);
    }
    state_ = state;
    // Time past the exit point is not carried over; the new state starts at exactly zero.
    stateTime_ = 0.0f;
    unsettled_ = true;
    if (entered_) {
        notify(&AnimatorStateBehaviour::onStateEnter);
    }
}

void Animator::refreshIKReceivers() {
    const auto& components = object().components();
    if (components.size() == ikComponentCount_) {
        return;  // components are only ever added, so an unchanged count is an unchanged list
    }
    ikComponentCount_ = components.size();
    ikReceivers_.clear();
    for (const auto& c : components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get());
            b != nullptr && b != this && !b->animatorIKIsIdle()) {
            // Disabled behaviours are listed too, since callIKReceivers checks that at each call
            // and enabling one does not change the count.
            ikReceivers_.push_back(b);
        }
    }
}

}  // namespace engine
