/*
 * Hides its own panel object on the first update that finds the linked health alive.
 */
#include "scenes/gameplay/RevivePanelCloser.hpp"

#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/Object.hpp"

namespace scenes::gameplay {

void RevivePanelCloser::onUpdate() {
    if (health && !health->isDead) {
        object().setActive(false);
    }
}

}  // namespace scenes::gameplay
