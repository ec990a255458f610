/*
 * Resets the time scale, then schedules its own object's removal.
 */
#include "menus/loadingPanel.hpp"

#include "platform/engine/Engine.hpp"

namespace menus {

void loadingPanel::onStart() {
    engine().time().setTimeScale(1.0);
    engine().remove(object(), kLifetimeSeconds);
}

}  // namespace menus
