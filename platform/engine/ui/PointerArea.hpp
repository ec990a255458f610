#pragma once

#include <glm/glm.hpp>

#include "platform/engine/ui/UiElement.hpp"

namespace engine {

// A UI area that follows a pointer (mouse or finger) held on it: the on-screen joystick reads it.
// The window feeds it; the bot and tests may call the same operations. Positions are relative to
// the area's centre, -1..1 across its half-width and half-height, kept inside the unit circle.
class PointerArea : public UiElement {
public:
    bool held() const { return held_; }
    glm::vec2 position() const { return position_; }

    void pointerDown(glm::vec2 local) {
        held_ = true;
        position_ = clamped(local);
    }
    void pointerMove(glm::vec2 local) {
        if (held_) {
            position_ = clamped(local);
        }
    }
    void pointerUp() {
        held_ = false;
        position_ = glm::vec2(0.0f);
    }

private:
    static glm::vec2 clamped(glm::vec2 p) {
        float length = glm::length(p);
        return length > 1.0f ? p / length : p;
    }

    bool held_ = false;
    glm::vec2 position_{0.0f};
};

}  // namespace engine
