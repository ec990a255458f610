#pragma once

#include <vector>

#include "ads/AdsEnums.hpp"

namespace ads {

// One placement's native network list, in the order the networks are tried; empty until the ad
// file's configuration replaces it.
struct NativeAds {
    std::vector<MyNativeAdsMediation> NativeDetails;
};

}  // namespace ads
