#pragma once

#include <optional>

#include "ads/AdsEnums.hpp"
#include "ads/BannerAds.hpp"
#include "ads/InterstitialAds.hpp"
#include "ads/NativeAds.hpp"
#include "ads/RewardedAds.hpp"

namespace ads {

// One placement of the sequencer's table. Banners are not sequenced, so bannerScene is never
// made; the native list is filled by configuration and read by nothing.
struct AdScene {
    AdsPlacement placeholderName = AdsPlacement::MainMenu;
    InterstitialAds interstialScene;
    RewardedAds rewardedScene;
    std::optional<BannerAds> bannerScene;
    NativeAds nativeAdScene;
};

}  // namespace ads
