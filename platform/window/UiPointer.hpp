#pragma once

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/PointerArea.hpp"
#include "platform/window/UiLayout.hpp"

namespace window {

// Turns pointer presses (the mouse, each finger) into button presses the way players expect: a
// button fires when the pointer is released over the same button it went down on. Images and
// buttons catch the pointer, so a panel shields the buttons under it; texts let it through to
// what lies beneath, and a text or image inside a button counts as the button. A pointer that goes
// down on a PointerArea (the on-screen joystick) or on anything inside it (its knob) drives that
// area until it comes up.
class UiPointer {
public:
    // The button the topmost catching element at `point` belongs to, if it takes presses now.
    static engine::Button* buttonAt(const std::vector<UiItem>& items, glm::vec2 point);
    // Whether any catching element lies under the point (the press is the UI's, not the game's).
    static bool overUi(const std::vector<UiItem>& items, glm::vec2 point);

    // Returns whether the pointer went down on the UI.
    bool down(int pointer, const std::vector<UiItem>& items, glm::vec2 point);
    // A held pointer moved: the area it went down on follows.
    void move(int pointer, glm::vec2 point);
    // Presses the button if the pointer comes up over the one it went down on; returns whether
    // one was pressed.
    bool up(int pointer, const std::vector<UiItem>& items, glm::vec2 point);
    // Whether this pointer went down on the UI and is still held.
    bool heldOnUi(int pointer) const { return held_.contains(pointer); }
    // Every pointer lets go (the window lost the focus): areas return to rest, nothing fires.
    void cancelAll();

private:
    struct Hold {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::PointerArea> area;
        UiBox areaBox;
    };
    static const UiItem* topmostCatching(const std::vector<UiItem>& items, glm::vec2 point);
    static glm::vec2 local(const UiBox& box, glm::vec2 point);

    std::map<int, Hold> held_;
};

}  // namespace window
