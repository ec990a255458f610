#include "ads/ShowNativeBanner.hpp"

#include "ads/AdsSequence.hpp"
#include "ads/Promo_Image.hpp"

namespace ads {

// The popup calls may fail (no popup yet, no promotion data); the banner goes on regardless.
void ShowNativeBanner::onEnable() {
    try {
        Promo_Image::ins->showPopUp();
    } catch (const std::exception&) {
    }
    if (auto* sequence = AdsSequence::instance.get()) {
        sequence->ShowBannerAds(BanerArgue);
    }
}

void ShowNativeBanner::onDisable() {
    try {
        Promo_Image::ins->destroyPopUp();
    } catch (const std::exception&) {
    }
    if (auto* sequence = AdsSequence::instance.get()) {
        sequence->DestroyBannerAds();
    }
}

}  // namespace ads
