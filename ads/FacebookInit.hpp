#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ads/NetworkAdapter.hpp"
#include "platform/adclients/AudienceAd.hpp"

namespace ads {

// The Audience Network interstitial adapter. Each impression replaces the shown object with a
// fresh one that starts loading.
class FacebookInit : public NetworkAdapter {
public:
    static constexpr const char* kTestPlacement = "VID_HD_16_9_46S_APP_INSTALL#YOUR_PLACEMENT_ID";

    using NetworkAdapter::NetworkAdapter;
    ~FacebookInit() override { stopCallbacks(); }

    std::shared_ptr<adclients::AudienceAd> interstitialAd;
    // Whether the current object has loaded. A new object starts unloaded, so a show never
    // reports an ad that is not there.
    bool isLoaded = false;
    std::string Unit_id;

    void Init_Fb(const std::string& id);
    bool ShowInterstitial();

private:
    std::string currentUnit() const;

    // Init_Fb also runs from the impression callback, on the client's thread.
    mutable std::recursive_mutex mutex_;
};

}  // namespace ads
