#pragma once

#include <string>

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// One named parameter of an animation controller and the value it starts with (and returns to on
// Animator::reset). A trigger is a bool that a transition consumes.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1; ints: the integer value
};

}  // namespace engine
