#pragma once

#include "ads/ButtonTrigger.hpp"

namespace ads {

// A button that asks the sequencer for a rewarded video of its placement (the rewarded one is 3).
class Rewarded_ad : public ButtonTrigger {
public:
    int argu = 3;

    void OnButtonClick() override;
};

}  // namespace ads
