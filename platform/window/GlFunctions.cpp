#include "platform/window/GlFunctions.hpp"

namespace window {

std::string GlFunctions::load(const Lookup& lookup) {
    // Function pointers come back as void*; POSIX guarantees the round trip.
#define APEX_GL_LOAD(type, name)                  \
    name = reinterpret_cast<type>(lookup(#name)); \
    if (name == nullptr) {                        \
        return #name;                             \
    }
    APEX_GL_FUNCTIONS(APEX_GL_LOAD)
#undef APEX_GL_LOAD
#define APEX_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(lookup(#name));
    APEX_GL_OPTIONAL_FUNCTIONS(APEX_GL_LOAD_OPTIONAL)
#undef APEX_GL_LOAD_OPTIONAL
    return {};
}

}  // namespace window
