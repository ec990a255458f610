#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/adclients/AdRequest.hpp"
#include "platform/adclients/ClientContext.hpp"
#include "platform/adclients/HandlerList.hpp"
#include "platform/adclients/LoadState.hpp"

namespace adclients {

// An AdMob interstitial for one ad unit. Loading asks the network for a fill; the answer comes
// as onAdLoaded or onAdFailedToLoad. A shown ad opens (onAdOpening) and stays on screen until
// it is closed (onAdClosed); afterwards the object holds no ad until it is loaded again.
class AdmobInterstitial : public std::enable_shared_from_this<AdmobInterstitial> {
public:
    static std::shared_ptr<AdmobInterstitial> create(ClientContext context, std::string adUnitId);

    const std::string& adUnitId() const { return adUnitId_; }
    bool isLoaded() const { return state_.loaded(); }
    void loadAd(const AdRequest& request);
    void show();
    std::vector<AdRequest> requests() const;

    HandlerList<> onAdLoaded;
    HandlerList<std::string> onAdFailedToLoad;
    HandlerList<> onAdOpening;
    HandlerList<> onAdClosed;
    HandlerList<> onAdLeavingApplication;

private:
    AdmobInterstitial(ClientContext context, std::string adUnitId)
        : context_(context), adUnitId_(std::move(adUnitId)) {}

    ClientContext context_;
    std::string adUnitId_;
    LoadState state_;
    mutable std::mutex mutex_;
    std::vector<AdRequest> requests_;
};

}  // namespace adclients
