#pragma once

#include <string>

namespace engine {

enum class AnimatorConditionMode {
    If,        // bool is true, or trigger is set
    IfNot,     // bool is false
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equals threshold
    NotEqual,  // int differs from threshold
};

// A test on one parameter; a transition fires when all its conditions hold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

}  // namespace engine
