#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimatorCondition.hpp"

namespace engine {

// A move from one state (or from any state, with `from` = AnimatorController::kAnyState) to
// another when every condition holds. With an exit time the move also waits until the source
// state's normalized time reaches it (0.9 = 90 % through the clip); with no conditions and an
// exit time it fires when the clip is that far through.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    // A transition from "any" state normally does not fire into the state it leads to again.
    bool canTransitionToSelf = false;
};

}  // namespace engine
