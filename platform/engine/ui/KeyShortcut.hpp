#pragma once

#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {

class Button;

// A key that stands for on-screen buttons: when it goes down, the first of `buttons` that a player
// could press now (shown on an enabled canvas and pressable) is pressed, and only that one. On the
// desktop Escape is a screen's back button, or the pause button, or the resume button while the
// pause panel is up; list the buttons of a panel that covers others first.
class KeyShortcut : public Behaviour {
public:
    Key key = Key::Escape;
    std::vector<Ref<Button>> buttons;

    // Whether the button is on screen and takes presses.
    static bool pressableNow(const Button& button);

    void onUpdate() override;
};

}  // namespace engine
