/*
 * Drives the Unity Ads client: it is initialized with the id, shows are started only for a
 * placement that is ready, and a rewarded video's result comes back through a callback that may
 * raise the completion event.
 */
#include "ads/UnityInit.hpp"

#include "ads/adAvailable.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Log.hpp"

namespace ads {

void UnityInit::initialize(const std::string& id) {
    auto& unity = context_.clients.unityAds();
    if (!testAds()) {
        unity.initialize(id, false);
        return;
    }
    context_.log.info("Unity Test_Ads");
    unity.initialize(id, true);
    adclients::UnityMetaData consent("gdpr");
    consent.set("consent", "true");
    unity.setMetaData(consent);
}

bool UnityInit::Show() {
    auto& unity = context_.clients.unityAds();
    if (!unity.isReady()) {
        return false;
    }
    unity.show();
    return true;
}

bool UnityInit::ShowRewardedAd(const std::string& zone) {
    // Kept even when this show is refused below, so the next Loadreward asks about this same
    // placement.
    Zone = zone;
    adclients::ShowOptions options;
    options.resultCallback = guarded<adclients::ShowResult>(
        [this](adclients::ShowResult result) { HandleShowResult(result); });
    auto& unity = context_.clients.unityAds();
    if (!unity.isReady(zone)) {
        return false;
    }
    unity.show(zone, std::move(options));
    return true;
}

void UnityInit::HandleShowResult(adclients::ShowResult result) {
    // Any other result raises nothing, so a video that was not watched to the end completes no
    // reward.
    if (result == adclients::ShowResult::Finished) {
        raiseCompletion();
    }
}

void UnityInit::Loadreward() {
    adAvailable::UnityRewardLoaded.set(
        context_.clients.unityAds().isReady(Zone) ? RewardStatus::Loaded : RewardStatus::Failed);
}

}  // namespace ads
