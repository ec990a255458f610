/*
 * Eases the text upwards from the offset it had at the start, driven by game time.
 */
#include "scenes/gameplay/FlyOutMotion.hpp"

#include <algorithm>

#include "levelplay/small/SOMobileFXFlyOutGUI.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Text.hpp"

namespace scenes::gameplay {

void FlyOutMotion::onStart() {
    if (text) {
        start_ = text->rect.offset;
    }
}

void FlyOutMotion::onUpdate() {
    elapsed_ += engine().time().deltaTime();
    const float t = seconds > 0.0 ? static_cast<float>(std::min(elapsed_ / seconds, 1.0)) : 1.0f;
    if (text) {
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        text->rect.offset = start_ + glm::vec2(0.0f, rise * eased);
        // Opaque up to t = 0.5, then a straight fade: t = 0.75 gives 0.5.
        text->color.a = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
    }
    if (t >= 1.0f) {
        // Switched off before the hand-over, so FlyOutEnded() is not called again next frame.
        setEnabled(false);
        if (flyOut) {
            flyOut->FlyOutEnded();
        }
    }
}

}  // namespace scenes::gameplay
