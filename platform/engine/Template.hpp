#pragma once

#include <functional>
#include <string>

namespace engine {

class Object;

// A recipe for an object that the game copies into the scene at run time (an effect, a
// projectile). `build` fills in a fresh root object: its components, fields and children.
struct Template {
    std::string name;
    std::function<void(Object& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
