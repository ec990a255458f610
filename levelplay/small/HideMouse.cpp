#include "levelplay/small/HideMouse.hpp"

#include "platform/engine/Engine.hpp"

namespace levelplay {

void HideMouse::onStart() {
    MouseToggle = true;
    apply();
}

void HideMouse::onUpdate() {
    if (engine().input().keyDown(engine::Key::Escape)) {
        MouseToggle = !MouseToggle;
    }
    apply();
}

void HideMouse::apply() {
    engine::Input& input = engine().input();
    if (MouseToggle) {
        // Locking first centres the cursor; confining then keeps it inside the window.
        input.setCursorLock(engine::CursorLock::Locked);
        input.setCursorLock(engine::CursorLock::Confined);
        input.setCursorVisible(false);
    } else {
        input.setCursorLock(engine::CursorLock::None);
        input.setCursorVisible(true);
    }
}

}  // namespace levelplay
