#pragma once

#include "platform/engine/Behaviour.hpp"

namespace ads {

// A panel that, while shown, shows the promotion popup and a banner.
class ShowNativeBanner : public engine::Behaviour {
public:
    int Nativeargu = 0;  // no operation reads it
    int BanerArgue = 0;  // banner kind: 0 menu banner, 1 loading-screen banner

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ads
