#pragma once

#include <string>

namespace ads {

// The networks' identifiers as the sequencer holds them. The scene gives the first values; each
// configuration from the ad file (or from the stored identifiers) overwrites the mapped fields.
struct AdNetworkIDs {
    std::string ChartboostAppID;
    std::string ChartboostAppSignature;
    std::string AdmobAppID;
    std::string AdmobBannerAdUnitID;
    std::string AdmobInterstitialAdUnitID;
    std::string AdmobRewardedVideoAdUnitID;
    std::string AdmobNativeAdUnitID;
    std::string UnityadsAppID;
    std::string ApplovinID;
    std::string FacebookBannerId;
    std::string FacebookInterstitialUnitId;
    std::string FacebookRewardedUnitId;
    std::string FacebookNativeId;
    std::string StartappApplicationId;
    std::string KidozPubId;
    std::string KidozSecToken;
    std::string VungleID;
    std::string VunglePlacementId;
    std::string VungleRewardedId;
};

}  // namespace ads
