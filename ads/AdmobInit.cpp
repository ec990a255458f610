/*
 * Keeps one AdMob interstitial loaded ahead of time and shows it on demand. RequestInterstitial
 * must come first, as it creates the object, attaches the handlers and starts the first load.
 * After that, closing an ad or asking for one that is not ready starts the next load.
 */
#include "ads/AdmobInit.hpp"

#include <stdexcept>

#include "ads/AdmobRequest.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Log.hpp"

namespace ads {

void AdmobInit::RequestInterstitial(const std::string& adUnitId) {
    std::string unit = adUnitId;
    if (testAds()) {
        context_.log.info("Admob interstial Test_Ads");
        unit = kTestUnit;
    }
    interstitial = context_.clients.createAdmobInterstitial(unit);
    // Handlers go on before loadAd, so an answer that arrives during the call is not missed.
    attachHandlers(*interstitial);
    interstitial->loadAd(CreateAdRequest());
}

bool AdmobInit::ShowAdmob() {
    if (!interstitial) {
        throw std::logic_error("AdMob interstitial asked to show before it was set up");
    }
    if (interstitial->isLoaded()) {
        interstitial->show();
        return true;
    }
    // The ad loaded here can serve a later request; false lets the sequencer try its next network
    // now.
    interstitial->loadAd(CreateAdRequest());
    return false;
}

void AdmobInit::attachHandlers(adclients::AdmobInterstitial& ad) {
    engine::Log& log = context_.log;
    // The closed handler reloads the object it belongs to, so the next ad is on its way.
    std::weak_ptr<adclients::AdmobInterstitial> weak = ad.shared_from_this();
    ad.onAdLoaded.add(guarded([&log] { log.info("HandleInterstitialLoaded event received"); }));
    ad.onAdFailedToLoad.add(guarded<std::string>([&log](std::string message) {
        log.info("HandleInterstitialFailedToLoad event received with message: " + message);
    }));
    ad.onAdOpening.add(guarded([&log] { log.info("HandleInterstitialOpened event received"); }));
    // The handler is stored in the ad itself, so a strong pointer here would form a cycle and keep
    // the ad alive.
    ad.onAdClosed.add(guarded([&log, weak] {
        log.info("HandleInterstitialClosed event received");
        if (auto closed = weak.lock()) {
            closed->loadAd(CreateAdRequest());
        }
    }));
    ad.onAdLeavingApplication.add(
        guarded([&log] { log.info("HandleInterstitialLeftApplication event received"); }));
}

}  // namespace ads
