#include "scenes/gameplay/HealthReadout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace scenes::gameplay {

void HealthReadout::onStart() {
    lastHealth_ = health ? health->currentHealth : 0.0f;
    showFlash(0.0f);
}

void HealthReadout::onUpdate() {
    if (!health) {
        return;
    }
    const float now = health->currentHealth;
    if (lastHealth_ - now >= kHitDrop) {
        flashLeft_ = kFlashSeconds;
    }
    lastHealth_ = now;
    // Whole points, from 0 (the bar is empty below it too) to full: regeneration's last point
    // may carry health a fraction over the top.
    const int points =
        std::clamp(static_cast<int>(std::ceil(now)), 0, static_cast<int>(health->startingHealth));
    if (label && points != shownPoints_) {
        shownPoints_ = points;
        label->text = "Health " + std::to_string(points);
    }
    // Unscaled: the flash fades on the revive offer as well, where the world is frozen.
    flashLeft_ = std::max(0.0, flashLeft_ - engine().time().unscaledDeltaTime());
    showFlash(static_cast<float>(flashLeft_ / kFlashSeconds) * kFlashAlpha);
}

void HealthReadout::showFlash(float alpha) {
    if (!flash) {
        return;
    }
    flash->color.a = alpha;
    flash->setEnabled(alpha > 0.0f);
}

}  // namespace scenes::gameplay
