#pragma once

#include <vector>

#include "ads/AdsEnums.hpp"

namespace ads {

// One placement's interstitial network list, in the order the networks are tried; empty until the
// ad file's configuration replaces it.
struct InterstitialAds {
    std::vector<MyInterstitialAdsMediation> interstitialAndVideoDetails;
};

}  // namespace ads
