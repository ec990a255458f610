/*
 * Loads and shows rewarded videos through one current object and publishes load progress in
 * adAvailable::FbRewardLoaded. A show without a loaded ad starts a load and returns false; a
 * completed video is passed to the sequencer through the base class.
 */
#include "ads/FacebookReward.hpp"

#include "ads/adAvailable.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Log.hpp"

namespace ads {

void FacebookReward::initialize(const std::string& id) {
    std::lock_guard lock(mutex_);
    Unit_id = testAds() ? kTestPlacement : id;
    auto ad = context_.clients.createAudienceRewardedVideo(Unit_id);
    rewardedVideoAd = ad;
    isLoaded = false;
    ad->registerForAdActivity(context_.sceneObjectName);
    std::weak_ptr<adclients::AudienceAd> weak = ad;
    // A load report counts while its ad is still the current one, so a late answer from a replaced
    // object does not mark the new, unloaded one as ready.
    ad->onDidLoad.add(guarded([this, weak] {
        std::lock_guard relock(mutex_);
        if (weak.lock() == rewardedVideoAd) {
            isLoaded = true;
            adAvailable::FbRewardLoaded.set(RewardStatus::Loaded);
        }
    }));
    ad->onDidFailWithError.add([](const std::string&) {});
    // currentUnit hands over a copy of the id taken under the lock, since this handler can run
    // beside a call from the game's thread.
    ad->onWillLogImpression.add(guarded([this] { initialize(currentUnit()); }));
    ad->onComplete.add(guarded([] { raiseCompletion(); }));
    ad->onDidClick.add([] {});
    ad->onDidClose.add([] {});
    ad->loadAd();
}

void FacebookReward::Loadreward() {
    std::lock_guard lock(mutex_);
    // Marked before the load starts, so that an answer arriving meanwhile stands.
    adAvailable::FbRewardLoaded.set(RewardStatus::Called);
    if (!isLoaded) {
        initialize(Unit_id);
    }
}

bool FacebookReward::ShowReward() {
    std::lock_guard lock(mutex_);
    if (!isLoaded) {
        initialize(Unit_id);
        return false;
    }
    context_.log.info("2");
    rewardedVideoAd->show();
    return true;
}

std::string FacebookReward::currentUnit() const {
    std::lock_guard lock(mutex_);
    return Unit_id;
}

}  // namespace ads
