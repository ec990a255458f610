/*
 * Each enabling passes this panel's placement number to the sequencer, if there is one.
 */
#include "ads/InterstitialPanel.hpp"

#include "ads/AdsSequence.hpp"

namespace ads {

void InterstitialPanel::onEnable() {
    if (auto* sequence = AdsSequence::instance.get()) {
        sequence->ShowInterstitialAds(argu);
    }
}

}  // namespace ads
