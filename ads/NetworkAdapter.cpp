/*
 * Both helpers look the sequencer up at each call and tolerate its absence: test mode then reads
 * false and a completion is dropped.
 */
#include "ads/NetworkAdapter.hpp"

#include "ads/AdsSequence.hpp"

namespace ads {

bool NetworkAdapter::testAds() {
    auto* sequence = AdsSequence::instance.get();
    return sequence != nullptr && sequence->Test_Ads;
}

void NetworkAdapter::raiseCompletion() {
    if (auto* sequence = AdsSequence::instance.get()) {
        sequence->onRewardedVideoAdCompleted();
    }
}

}  // namespace ads
