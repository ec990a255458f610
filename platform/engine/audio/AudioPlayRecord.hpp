#pragma once

#include <string>

namespace engine {

// One start of a sound, as a backend is told about it.
struct AudioPlayRecord {
    std::string clip;     // the clip's name
    std::string source;   // the name of the source's object
    double time = 0.0;    // game time of the start
    float volume = 1.0f;  // the source's volume (times the one-shot scale)
    bool oneShot = false;
};

}  // namespace engine
