#pragma once

#include "platform/engine/Engine.hpp"

namespace window {

// The on-screen joystick: the pointer area on the HUD object named "Joystick". While a finger or
// the mouse holds it, its deflection is the axes "Horizontal" and "Vertical" and its first child
// (the knob) follows the finger inside the base; let go, the axes and the knob return to rest.
// While nobody holds it the axes are left to the keyboard.
class OnScreenStick {
public:
    static constexpr const char* kObjectName = "Joystick";

    // Before each engine frame.
    void beforeFrame(engine::Engine& engine);
    bool driving() const { return driving_; }

private:
    bool driving_ = false;
};

}  // namespace window
