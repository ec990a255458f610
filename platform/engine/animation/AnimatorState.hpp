#pragma once

#include <string>

namespace engine {

// A pose clip of the model by name. `length` is the clip's duration in seconds, used by exit
// times; a looping state's normalized time runs past 1 and wraps for exit-time checks.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    float speed = 1.0f;
};

}  // namespace engine
