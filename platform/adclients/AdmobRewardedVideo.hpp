#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/adclients/AdRequest.hpp"
#include "platform/adclients/ClientContext.hpp"
#include "platform/adclients/HandlerList.hpp"
#include "platform/adclients/LoadState.hpp"

namespace adclients {

// The AdMob client's single rewarded-video object, shared by everyone who asks for it. Each load
// names the ad unit. A shown video opens (onAdOpening), pays its reward when it is watched to
// the end (onAdRewarded) and reports onAdClosed when it leaves the screen.
class AdmobRewardedVideo : public std::enable_shared_from_this<AdmobRewardedVideo> {
public:
    struct Load {
        AdRequest request;
        std::string adUnitId;
    };

    static std::shared_ptr<AdmobRewardedVideo> create(ClientContext context);

    bool isLoaded() const { return state_.loaded(); }
    void loadAd(const AdRequest& request, const std::string& adUnitId);
    void show();
    std::vector<Load> loads() const;

    HandlerList<> onAdLoaded;
    HandlerList<std::string> onAdFailedToLoad;
    HandlerList<> onAdOpening;
    HandlerList<> onAdRewarded;
    HandlerList<> onAdClosed;
    HandlerList<> onAdLeavingApplication;

private:
    explicit AdmobRewardedVideo(ClientContext context) : context_(context) {}

    ClientContext context_;
    LoadState state_;
    mutable std::mutex mutex_;
    std::vector<Load> loads_;
    std::string loadedUnit_;
};

}  // namespace adclients
