#pragma once

#include "platform/engine/Behaviour.hpp"

namespace menus {

// A loading panel that takes itself away after seven seconds of game time; unlike
// `loadingPanel` it leaves the time scale alone, so a paused game keeps it up.
class loadingPnl : public engine::Behaviour {
public:
    void onStart() override;

    static constexpr double kLifetimeSeconds = 7.0;
};

}  // namespace menus
