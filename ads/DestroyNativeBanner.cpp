/*
 * A press removes the banners and then the native ad; without a sequencer nothing happens.
 */
#include "ads/DestroyNativeBanner.hpp"

#include "ads/AdsSequence.hpp"

namespace ads {

void DestroyNativeBanner::OnButtonClick() {
    if (auto* sequence = AdsSequence::instance.get()) {
        sequence->DestroyBannerAds();
        sequence->NativeDestroy();
    }
}

}  // namespace ads
