#pragma once

#include <vector>

#include "ads/AdsEnums.hpp"

namespace ads {

// One placement's banner network list, in the order the networks are tried; empty until the ad
// file's configuration replaces it.
struct BannerAds {
    std::vector<MyBannerAdsMediation> bannerDetail;
};

}  // namespace ads
