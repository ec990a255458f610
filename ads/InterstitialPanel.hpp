#pragma once

#include "platform/engine/Behaviour.hpp"

namespace ads {

// The panel form of the interstitial trigger `Ad`: a panel that asks the sequencer for an
// interstitial of its placement each time it is shown (a result panel opening, a loading screen
// coming up), where no button press comes first.
class InterstitialPanel : public engine::Behaviour {
public:
    int argu = 0;  // placement number, 0..4

    void onEnable() override;
};

}  // namespace ads
