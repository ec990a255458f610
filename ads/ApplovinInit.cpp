/*
 * Prepares the AppLovin client with one preloaded interstitial and shows it on request.
 * ShowInterstitial asks the client for readiness at each call and returns false when nothing is
 * preloaded.
 */
#include "ads/ApplovinInit.hpp"

#include "platform/adclients/AdClients.hpp"

namespace ads {

void ApplovinInit::initialize(const std::string& id) {
    auto& client = context_.clients.appLovin();
    client.setSdkKey(id);
    client.initializeSdk();
    client.setUnityAdListener(context_.sceneObjectName);
    client.preloadInterstitial();
}

bool ApplovinInit::ShowInterstitial() {
    auto& client = context_.clients.appLovin();
    if (!client.hasPreloadedInterstitial()) {
        return false;
    }
    client.showInterstitial();
    return true;
}

}  // namespace ads
