/*
 * Builds the description of a state machine and checks it on the way, throwing
 * std::invalid_argument on a bad entry. Names in transitions are turned into list indices once, so
 * trying a transition needs no name lookup. Parameters and states therefore have to be added
 * before the transitions, entry state or behaviours that name them. compile() files each
 * transition under its source state or in the any-state list, in the order added, which is also
 * the order an Animator tries them in.
 */
#include "platform/engine/animation/AnimatorController.hpp"

#include <stdexcept>

namespace engine {

AnimatorController& AnimatorController::addBool(std::string name, bool defaultValue) {
    return addParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}

AnimatorController& AnimatorController::addInt(std::string name, int defaultValue) {
    return addParameter(std::move(name), AnimatorParameterType::Int,
                        static_cast<float>(defaultValue));
}

AnimatorController& AnimatorController::addFloat(std::string name, float defaultValue) {
    return addParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
    return addParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f);
}

AnimatorController& AnimatorController::addParameter(std::string name, AnimatorParameterType type,
                                                     float value) {
    if (parameterByName_.contains(name)) {
        throw std::invalid_argument("animator parameter defined twice: " + name);
    }
    // The index is the size before the append, so the first parameter gets 0. The name is copied
    // here because the next line moves it away.
    parameterByName_.emplace(name, parameters_.size());
    parameters_.push_back(AnimatorParameter{std::move(name), type, value});
    return *this;
}

AnimatorController& AnimatorController::addState(std::string name, float length, bool loop) {
    return addState(AnimatorState{std::move(name), length, loop});
}

AnimatorController& AnimatorController::addState(AnimatorState state) {
    // The any-state name is reserved, as compile() reads it as having no fixed source.
    if (state.name.empty() || state.name == kAnyState) {
        throw std::invalid_argument("animator state needs a name other than \"any\"");
    }
    if (stateByName_.contains(state.name)) {
        throw std::invalid_argument("animator state defined twice: " + state.name);
    }
    // Written as a negated test so that NaN is refused too; Animator::normalizedTime() divides by
    // this length.
    if (!(state.length > 0.0f)) {
        throw std::invalid_argument("animator state length must be above 0: " + state.name);
    }
    stateByName_.emplace(state.name, states_.size());
    states_.push_back(std::move(state));
    // Adds an empty behaviour list for each state, so that both lists share an index.
    stateBehaviours_.emplace_back();
    return *this;
}

AnimatorController& AnimatorController::setEntryState(std::string_view name) {
    auto index = stateIndex(name);
    if (!index) {
        throw std::invalid_argument("unknown animator entry state: " + std::string(name));
    }
    entryState_ = *index;
    return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition transition) {
    // Runs first because it reads the names before they are moved, and when it throws the
    // transition is not recorded.
    compile(transition);
    transitions_.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::addStateBehaviour(std::string_view state,
                                                          StateBehaviourFactory make) {
    auto index = stateIndex(state);
    if (!index) {
        throw std::invalid_argument("behaviour for unknown animator state: " + std::string(state));
    }
    if (!make) {
        throw std::invalid_argument("empty behaviour recipe for state: " + std::string(state));
    }
    stateBehaviours_[*index].push_back(std::move(make));
    return *this;
}

void AnimatorController::compile(const AnimatorTransition& transition) {
    // Filled locally and filed only after each lookup has succeeded, so an unknown name leaves the
    // tables as they were.
    CompiledTransition compiled{};
    if (transition.from != kAnyState) {
        compiled.from = stateIndex(transition.from);
        if (!compiled.from) {
            throw std::invalid_argument("transition from unknown state: " + transition.from);
        }
    }
    auto to = stateIndex(transition.to);
    if (!to) {
        throw std::invalid_argument("transition to unknown state: " + transition.to);
    }
    compiled.to = *to;
    for (const AnimatorCondition& c : transition.conditions) {
        auto parameter = parameterIndex(c.parameter);
        if (!parameter) {
            throw std::invalid_argument("transition condition on unknown parameter: " +
                                        c.parameter);
        }
        compiled.conditions.push_back(CompiledCondition{*parameter, c.mode, c.threshold});
    }
    compiled.exitTime = transition.exitTime;
    compiled.canTransitionToSelf = transition.canTransitionToSelf;
    // One timed transition marks its source state for good, and one from any state marks them all.
    // Animator::fireTransition() has to keep trying those each frame, since time alone can make
    // them fire.
    const bool timed = compiled.exitTime.has_value();
    if (!compiled.from) {
        timedFromAny_ = timedFromAny_ || timed;
        fromAny_.push_back(std::move(compiled));
        return;
    }
    const std::size_t from = *compiled.from;
    // Grown on demand: a first transition from state 3 makes four lists, with 0 to 2 empty. States
    // beyond the end have no list at all.
    if (fromState_.size() <= from) {
        fromState_.resize(from + 1);
        timedFrom_.resize(from + 1, false);
    }
    timedFrom_[from] = timedFrom_[from] || timed;
    fromState_[from].push_back(std::move(compiled));
}

bool AnimatorController::hasTimedTransitions(std::size_t state) const {
    // The bounds test covers states past the last one that has a transition.
    return timedFromAny_ || (state < timedFrom_.size() && timedFrom_[state]);
}

const std::vector<AnimatorController::CompiledTransition>& AnimatorController::transitionsFrom(
    std::size_t state) const {
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<CompiledTransition> none;
    return state < fromState_.size() ? fromState_[state] : none;
}

std::optional<std::size_t> AnimatorController::parameterIndex(std::string_view name) const {
    auto it = parameterByName_.find(name);
    if (it == parameterByName_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::size_t> AnimatorController::stateIndex(std::string_view name) const {
    auto it = stateByName_.find(name);
    if (it == stateByName_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace engine
