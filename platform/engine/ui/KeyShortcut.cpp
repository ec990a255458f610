/*
 * Turns a key going down into a press of the first listed button that passes pressableNow, so the
 * list order is the priority.
 */
#include "platform/engine/ui/KeyShortcut.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"

namespace engine {

bool KeyShortcut::pressableNow(const Button& button) {
    if (!button.interactable || !button.isActiveAndEnabled()) {
        return false;
    }
    for (const Transform* t = &button.object().transform(); t != nullptr; t = t->parent()) {
        // The nearest canvas above the button decides; canvases further up are not asked.
        if (const auto* canvas = t->object().getComponent<Canvas>()) {
            return canvas->enabled();
        }
    }
    return false;  // a button on no canvas is not drawn
}

void KeyShortcut::onUpdate() {
    if (!engine().input().keyDown(key)) {
        return;
    }
    for (const Ref<Button>& b : buttons) {
        if (Button* button = b.get(); button != nullptr && pressableNow(*button)) {
            button->press();
            // Stopping here keeps one key stroke from also pressing a button that the first one's
            // listeners have just revealed.
            return;
        }
    }
}

}  // namespace engine
