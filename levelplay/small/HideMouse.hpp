#pragma once

#include "platform/engine/Behaviour.hpp"

namespace levelplay {

// Keeps the cursor hidden and held in the window while playing; Escape lets it go and brings it
// back.
class HideMouse : public engine::Behaviour {
public:
    bool MouseToggle = false;  // true while the cursor is hidden

    void onStart() override;
    void onUpdate() override;

private:
    void apply();
};

}  // namespace levelplay
