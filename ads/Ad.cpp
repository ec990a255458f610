/*
 * Hands a click's placement number to the sequencer, or drops the click while there is none.
 */
#include "ads/Ad.hpp"

#include "ads/AdsSequence.hpp"

namespace ads {

void Ad::OnButtonClick() {
    if (auto* sequence = AdsSequence::instance.get()) {
        sequence->ShowInterstitialAds(argu);
    }
}

}  // namespace ads
