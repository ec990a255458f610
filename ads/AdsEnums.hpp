#pragma once

namespace ads {

// The networks a placement's lists may name. The member names are also the texts of the ad file.
enum class MyInterstitialAdsMediation {
    EMPTY = -1,
    FACEBOOKINTERSTITIAL = 0,
    UNITYADS = 1,
    ADMOBINTERSTITIAL = 2,
    APPLOVININTERSTITIAL = 3,
    CHARTBOOST = 4,
    VUNGLEINTERSTITIAL = 5,
};

// Values 4 and 5 have no member; a list may still hold them (the ad file can say "4" or "5").
enum class MyRewardedVideoAdsMediation {
    EMPTY = -1,
    UNITYADSREWARDEDVIDEO = 0,
    ADMOBREWARDEDVIDEO = 1,
    FACEBOOKREWARDED = 2,
    VUNGLEREWARDED = 3,
};

enum class MyNativeAdsMediation {
    EMPTY = -1,
    FacebookNative = 0,
    AdmobNative = 1,
};

enum class MyBannerAdsMediation {
    EMPTY = -1,
    AdmobBanner = 0,
    FacebookBanner = 1,
    ApplovinBanner = 2,
};

// Placement labels. They are not placement numbers, and nothing converts between the two.
enum class AdsPlacement {
    None = -1,
    MainMenu = 0,
    SelectionScene = 1,
    FinalScene = 2,
    OnSuccess = 3,
    OnFailure = 4,
    Gameplay = 5,
    LoadingScene1 = 6,
    onReward = 7,
};

}  // namespace ads
