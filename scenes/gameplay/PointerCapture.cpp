/*
 * Sets cursor lock and visibility together on each update, and frees the pointer when disabled,
 * since no later update would.
 */
#include "scenes/gameplay/PointerCapture.hpp"

#include "platform/engine/Engine.hpp"

namespace scenes::gameplay {

void PointerCapture::onUpdate() {
    // An unset reference counts as controls down.
    capture(controls && controls->activeInHierarchy());
}

void PointerCapture::onDisable() {
    capture(false);
}

void PointerCapture::capture(bool captured) {
    engine::Input& input = engine().input();
    input.setCursorLock(captured ? engine::CursorLock::Locked : engine::CursorLock::None);
    input.setCursorVisible(!captured);
}

}  // namespace scenes::gameplay
