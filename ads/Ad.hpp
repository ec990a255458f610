#pragma once

#include "ads/ButtonTrigger.hpp"

namespace ads {

// A button that asks the sequencer for an interstitial of its placement.
class Ad : public ButtonTrigger {
public:
    int argu = 0;  // placement number, 0..4

    void OnButtonClick() override;
};

}  // namespace ads
