#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ads/NetworkAdapter.hpp"
#include "platform/adclients/AudienceAd.hpp"

namespace ads {

// The Audience Network rewarded-video adapter. Each impression starts a fresh object loading;
// the shown one keeps its handlers, so its completion still pays.
class FacebookReward : public NetworkAdapter {
public:
    static constexpr const char* kTestPlacement = "VID_HD_16_9_46S_LINK#YOUR_PLACEMENT_ID";

    using NetworkAdapter::NetworkAdapter;
    ~FacebookReward() override { stopCallbacks(); }

    std::shared_ptr<adclients::AudienceAd> rewardedVideoAd;
    // Whether the current object has loaded (a new object starts unloaded).
    bool isLoaded = false;
    std::string Unit_id;

    void initialize(const std::string& id);
    void Loadreward();
    bool ShowReward();

private:
    std::string currentUnit() const;

    // initialize also runs from the impression callback, on the client's thread.
    mutable std::recursive_mutex mutex_;
};

}  // namespace ads
