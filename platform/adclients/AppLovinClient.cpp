/*
 * Holds the client's settings and one interstitial slot, without raising events. The settings and
 * the preload count sit behind mutex_, while state_ tracks the ad from preloadInterstitial() to
 * showInterstitial(). The listener name and the initialised flag are only stored and read back
 * here.
 */
#include "platform/adclients/AppLovinClient.hpp"

#include "platform/adclients/AdScreen.hpp"
#include "platform/adclients/SandboxNetwork.hpp"

namespace adclients {

std::shared_ptr<AppLovinClient> AppLovinClient::create(ClientContext context) {
    return std::shared_ptr<AppLovinClient>(new AppLovinClient(context));
}

void AppLovinClient::setSdkKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = key;
}

void AppLovinClient::initializeSdk() {
    std::lock_guard lock(mutex_);
    initialized_ = true;
}

void AppLovinClient::setUnityAdListener(const std::string& objectName) {
    std::lock_guard lock(mutex_);
    listener_ = objectName;
}

void AppLovinClient::preloadInterstitial() {
    {
        std::lock_guard lock(mutex_);
        // Counts requests, not fills: two preloads of which one is filled still give 2.
        ++preloads_;
    }
    auto ticket = state_.begin();
    bool filled = context_.network.decideFill();
    // The result of finish() is not needed, as there is no handler to call; callers poll
    // hasPreloadedInterstitial() instead.
    context_.network.deliverLoadResult(
        [self = shared_from_this(), ticket, filled] { self->state_.finish(ticket, filled); });
}

void AppLovinClient::showInterstitial() {
    if (!state_.consume()) {
        return;
    }
    AdScreen::Presentation shown;
    // sdkKey() locks mutex_, so this method must not hold it here. The key fills the field where
    // the AdMob clients put their ad unit.
    shown.ad = {context_.network.name(), AdKind::Interstitial, sdkKey(), context_.adSeconds};
    // Both callbacks stay empty, which AdScreen::finish() checks for before calling them.
    context_.screen.present(std::move(shown));
}

std::string AppLovinClient::sdkKey() const {
    std::lock_guard lock(mutex_);
    return sdkKey_;
}

std::string AppLovinClient::listenerName() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

bool AppLovinClient::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

int AppLovinClient::preloadCount() const {
    std::lock_guard lock(mutex_);
    return preloads_;
}

}  // namespace adclients
