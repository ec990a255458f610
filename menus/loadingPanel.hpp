#pragma once

#include "platform/engine/Behaviour.hpp"

namespace menus {

// A loading panel that brings the game back to normal speed and takes itself away after seven
// seconds.
class loadingPanel : public engine::Behaviour {
public:
    void onStart() override;

    static constexpr double kLifetimeSeconds = 7.0;
};

}  // namespace menus
