#pragma once

#include "platform/engine/Behaviour.hpp"

namespace engine {

// The root of a screen's UI. Disabling the canvas hides everything under it without deactivating
// the objects, which is how the level hides its mini-map.
class Canvas : public Behaviour {
public:
    int sortOrder = 0;
};

}  // namespace engine
