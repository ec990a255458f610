#pragma once

#include <vector>

#include "ads/AdsEnums.hpp"

namespace ads {

// One placement's rewarded-video network list, in the order the networks are tried; empty until the
// ad file's configuration replaces it.
struct RewardedAds {
    std::vector<MyRewardedVideoAdsMediation> RewardedVideoDetails;
};

}  // namespace ads
