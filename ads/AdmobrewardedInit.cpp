#include "ads/AdmobrewardedInit.hpp"

#include <stdexcept>

#include "ads/AdmobRequest.hpp"
#include "ads/adAvailable.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Log.hpp"

namespace ads {

void AdmobrewardedInit::Requestrewarded(const std::string& adUnitId) {
    sharedVideo()->loadAd(CreateAdRequest(), adUnitId);
}

std::shared_ptr<adclients::AdmobRewardedVideo> AdmobrewardedInit::sharedVideo() {
    std::shared_ptr<adclients::AdmobRewardedVideo> video =
        context_.clients.sharedAdmobRewardedVideo();
    std::lock_guard lock(mutex_);
    rewarded = video;
    return video;
}

void AdmobrewardedInit::initialize(const std::string& id) {
    {
        std::lock_guard lock(mutex_);
        adID = id;
    }
    // The handlers go on before the load starts: a client may answer on another thread, or
    // before loadAd returns, and an answer with no handler yet would be lost for good.
    if (!handlersAttached_) {
        attachHandlers(*sharedVideo());
        handlersAttached_ = true;
    }
    Requestrewarded(id);
}

void AdmobrewardedInit::Loadreward() {
    // Marked before the request goes out: a network that answers on its own thread may report the
    // video loaded before the request call returns, and that answer must not be overwritten.
    adAvailable::AdmobRewardLoaded.set(RewardStatus::Called);
    if (testAds()) {
        context_.log.info("Admob Rewarded Test_Ads");
        Requestrewarded(kTestUnit);
    } else {
        auto video = currentVideo();
        if (!video) {
            throw std::logic_error("AdMob rewarded video asked to load before it was set up");
        }
        if (!video->isLoaded()) {
            Requestrewarded(currentAdId());
        }
    }
}

bool AdmobrewardedInit::ShowAdmob() {
    auto video = currentVideo();
    if (!video) {
        throw std::logic_error("AdMob rewarded video asked to show before it was set up");
    }
    if (video->isLoaded()) {
        video->show();
        return true;
    }
    video->loadAd(CreateAdRequest(), currentAdId());
    return false;
}

std::string AdmobrewardedInit::currentAdId() const {
    std::lock_guard lock(mutex_);
    return adID;
}

std::shared_ptr<adclients::AdmobRewardedVideo> AdmobrewardedInit::currentVideo() const {
    std::lock_guard lock(mutex_);
    return rewarded;
}

void AdmobrewardedInit::attachHandlers(adclients::AdmobRewardedVideo& video) {
    engine::Log& log = context_.log;
    video.onAdLoaded.add(guarded([&log] {
        log.info("HandlerewardedLoaded event received");
        adAvailable::AdmobRewardLoaded.set(RewardStatus::Loaded);
    }));
    video.onAdFailedToLoad.add(guarded<std::string>([&log](std::string message) {
        log.info("HandlerewardedFailedToLoad event received with message: " + message);
        adAvailable::AdmobRewardLoaded.set(RewardStatus::Failed);
    }));
    // The next video loads while this one plays.
    video.onAdOpening.add(guarded([this, &log] {
        log.info("HandlerewardedOpened event received");
        Requestrewarded(currentAdId());
    }));
    video.onAdRewarded.add(guarded([] { raiseCompletion(); }));
    video.onAdClosed.add(guarded([&log] { log.info("HandlerewardedClosed event received"); }));
    video.onAdLeavingApplication.add(
        guarded([&log] { log.info("HandlerewardedLeftApplication event received"); }));
}

}  // namespace ads
