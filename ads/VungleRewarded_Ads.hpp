#pragma once

#include <string>

namespace ads {

// The Vungle rewarded-video adapter; inert like the interstitial one, with the same app id.
class VungleRewarded_Ads {
public:
    std::string appID = "5e0c4f8a9b7d3c2e1f6a0b94";
    std::string placementID;
    std::string placementID1 = "APEXVID-4810277";
    std::string placementID2 = "APEXREW-4810276";
    bool adInited = false;
};

}  // namespace ads
