#pragma once

#include <string>

#include "ads/NetworkAdapter.hpp"
#include "platform/adclients/UnityAdsClient.hpp"

namespace ads {

// The Unity Ads adapter, for interstitials (the default placement) and rewarded videos. The
// client loads by itself; the adapter only asks whether a placement is ready.
class UnityInit : public NetworkAdapter {
public:
    using NetworkAdapter::NetworkAdapter;
    ~UnityInit() override { stopCallbacks(); }

    // Placement of the latest rewarded show; empty before it.
    std::string Zone;

    void initialize(const std::string& id);
    bool Show();
    bool ShowRewardedAd(const std::string& zone);
    void HandleShowResult(adclients::ShowResult result);
    void Loadreward();
};

}  // namespace ads
