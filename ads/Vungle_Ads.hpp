#pragma once

#include <string>

namespace ads {

// The Vungle interstitial adapter. Nothing sets it up and the sequencer never asks it to show;
// its identifiers are kept for when the network is taken into use.
class Vungle_Ads {
public:
    std::string appID = "5e0c4f8a9b7d3c2e1f6a0b94";
    std::string placementID;
    std::string placementID1 = "APEXINT-4810275";
    std::string placementID2 = "APEXREW-4810276";
    bool adInited = false;
};

}  // namespace ads
