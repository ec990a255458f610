#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimatorParameter.hpp"
#include "platform/engine/animation/AnimatorState.hpp"
#include "platform/engine/animation/AnimatorStateBehaviour.hpp"
#include "platform/engine/animation/AnimatorTransition.hpp"

namespace engine {

// The state machine of an animated model, as data shared by every Animator that uses it:
// parameters with their defaults, states by name with an entry state, and transitions between
// them. Build it once (usually at start-up) and hand it out as shared_ptr<const ...>.
class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "any";

    AnimatorController& addBool(std::string name, bool defaultValue = false);
    AnimatorController& addInt(std::string name, int defaultValue = 0);
    AnimatorController& addFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& addTrigger(std::string name);
    // The first state added is the entry state unless setEntryState names another.
    AnimatorController& addState(std::string name, float length = 1.0f, bool loop = true);
    AnimatorController& addState(AnimatorState state);
    AnimatorController& setEntryState(std::string_view name);
    AnimatorController& addTransition(AnimatorTransition transition);

    // A recipe for logic that rides on a state; each Animator makes its own copy with it.
    using StateBehaviourFactory = std::function<std::unique_ptr<AnimatorStateBehaviour>()>;
    AnimatorController& addStateBehaviour(std::string_view state, StateBehaviourFactory make);
    // The recipes of every state, by state index.
    const std::vector<std::vector<StateBehaviourFactory>>& stateBehaviours() const {
        return stateBehaviours_;
    }

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    std::size_t entryState() const { return entryState_; }

    std::optional<std::size_t> parameterIndex(std::string_view name) const;
    std::optional<std::size_t> stateIndex(std::string_view name) const;

    // Transitions resolved to state and parameter indices, so that an Animator evaluates them
    // without looking names up every frame.
    struct CompiledCondition {
        std::size_t parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct CompiledTransition {
        std::optional<std::size_t> from;  // empty: from any state
        std::size_t to;
        std::vector<CompiledCondition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf;
    };
    // The transitions that may leave `state`: those from any state first, then its own, each in
    // the order they were added.
    const std::vector<CompiledTransition>& transitionsFromAny() const { return fromAny_; }
    const std::vector<CompiledTransition>& transitionsFrom(std::size_t state) const;
    // Whether a transition that may leave `state` waits on the state's time.
    bool hasTimedTransitions(std::size_t state) const;

private:
    AnimatorController& addParameter(std::string name, AnimatorParameterType type, float value);
    void compile(const AnimatorTransition& transition);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<CompiledTransition> fromAny_;
    std::vector<std::vector<CompiledTransition>> fromState_;  // by source state
    bool timedFromAny_ = false;
    std::vector<bool> timedFrom_;  // by source state
    std::vector<std::vector<StateBehaviourFactory>> stateBehaviours_;
    std::map<std::string, std::size_t, std::less<>> parameterByName_;
    std::map<std::string, std::size_t, std::less<>> stateByName_;
    std::size_t entryState_ = 0;
};

}  // namespace engine
