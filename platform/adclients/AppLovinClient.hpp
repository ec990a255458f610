#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/adclients/ClientContext.hpp"
#include "platform/adclients/LoadState.hpp"

namespace adclients {

// The AppLovin client: an SDK key, an initialisation, the name of the scene object that would
// receive its event messages, and one preloaded interstitial at a time.
class AppLovinClient : public std::enable_shared_from_this<AppLovinClient> {
public:
    static std::shared_ptr<AppLovinClient> create(ClientContext context);

    void setSdkKey(const std::string& key);
    void initializeSdk();
    void setUnityAdListener(const std::string& objectName);
    void preloadInterstitial();
    bool hasPreloadedInterstitial() const { return state_.loaded(); }
    void showInterstitial();

    std::string sdkKey() const;
    std::string listenerName() const;
    bool initialized() const;
    int preloadCount() const;

private:
    explicit AppLovinClient(ClientContext context) : context_(context) {}

    ClientContext context_;
    LoadState state_;
    mutable std::mutex mutex_;
    std::string sdkKey_;
    std::string listener_;
    bool initialized_ = false;
    int preloads_ = 0;
};

}  // namespace adclients
