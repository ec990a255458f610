/*
 * Schedules its own object's removal as soon as it starts.
 */
#include "menus/loadingPnl.hpp"

#include "platform/engine/Engine.hpp"

namespace menus {

void loadingPnl::onStart() {
    engine().remove(object(), kLifetimeSeconds);
}

}  // namespace menus
