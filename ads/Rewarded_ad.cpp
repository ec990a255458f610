/*
 * Passes the button's placement number to the sequencer; without a sequencer a click does nothing.
 */
#include "ads/Rewarded_ad.hpp"

#include "ads/AdsSequence.hpp"

namespace ads {

void Rewarded_ad::OnButtonClick() {
    if (auto* sequence = AdsSequence::instance.get()) {
        sequence->ShowRewardedAds(argu);
    }
}

}  // namespace ads
