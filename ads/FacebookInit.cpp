/*
 * Keeps one current interstitial object: a show either displays it when loaded, or replaces it
 * with one that starts loading and returns false. The lock is recursive because ShowInterstitial
 * calls Init_Fb while holding it.
 */
#include "ads/FacebookInit.hpp"

#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Log.hpp"

namespace ads {

void FacebookInit::Init_Fb(const std::string& id) {
    std::lock_guard lock(mutex_);
    if (interstitialAd) {
        interstitialAd->dispose();
    }
    Unit_id = testAds() ? kTestPlacement : id;
    auto ad = context_.clients.createAudienceInterstitial(Unit_id);
    interstitialAd = ad;
    isLoaded = false;
    ad->registerForAdActivity(context_.sceneObjectName);
    // The handler is held by the ad itself, so capturing a strong pointer would form a cycle that
    // keeps the ad alive. The comparison drops a late load report from an object that has since
    // been replaced.
    std::weak_ptr<adclients::AudienceAd> weak = ad;
    engine::Log& log = context_.log;
    ad->onDidLoad.add(guarded([this, weak] {
        std::lock_guard relock(mutex_);
        if (weak.lock() == interstitialAd) {
            isLoaded = true;
        }
    }));
    ad->onDidFailWithError.add(
        guarded<std::string>([&log](std::string message) { log.info(message); }));
    ad->onWillLogImpression.add(guarded([this, &log] {
        Init_Fb(currentUnit());
        log.info("show");
    }));
    ad->onDidClick.add([] {});
    ad->onDidClose.add([] {});
    ad->loadAd();
}

bool FacebookInit::ShowInterstitial() {
    std::lock_guard lock(mutex_);
    if (!isLoaded) {
        Init_Fb(Unit_id);
        return false;
    }
    context_.log.info("2");
    interstitialAd->show();
    return true;
}

std::string FacebookInit::currentUnit() const {
    std::lock_guard lock(mutex_);
    return Unit_id;
}

}  // namespace ads
