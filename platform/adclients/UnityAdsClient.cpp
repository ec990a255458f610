/*
 * Keeps a ready flag per placement and moves it through a cycle of load, show and reload.
 * Initialising starts the first loads, whose delivered answers set the flags; showing clears a
 * flag and hands the ad to the screen, and closing the ad reports the result and loads again. The
 * mutex guards the flags and the start-up data, and is never held while the network or screen is
 * called.
 */
#include "platform/adclients/UnityAdsClient.hpp"

#include "platform/adclients/AdScreen.hpp"
#include "platform/adclients/SandboxNetwork.hpp"

namespace adclients {

std::shared_ptr<UnityAdsClient> UnityAdsClient::create(ClientContext context) {
    return std::shared_ptr<UnityAdsClient>(new UnityAdsClient(context));
}

void UnityAdsClient::initialize(const std::string& gameId, bool testMode) {
    {
        std::lock_guard lock(mutex_);
        if (initialized_) {
            return;  // the client initialises once per run
        }
        initialized_ = true;
        gameId_ = gameId;
        testMode_ = testMode;
    }
    // The lock is released by now because a network set to Caller may answer inside this call, and
    // the answer locks the same mutex.
    loadPlacement(kDefaultPlacement);
    loadPlacement(kRewardedPlacement);
}

bool UnityAdsClient::isInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

std::string UnityAdsClient::gameId() const {
    std::lock_guard lock(mutex_);
    return gameId_;
}

bool UnityAdsClient::testMode() const {
    std::lock_guard lock(mutex_);
    return testMode_;
}

void UnityAdsClient::setMetaData(const UnityMetaData& metaData) {
    std::lock_guard lock(mutex_);
    metaData_.push_back(metaData);
}

std::vector<UnityMetaData> UnityAdsClient::metaData() const {
    std::lock_guard lock(mutex_);
    return metaData_;
}

bool UnityAdsClient::isReady(const std::string& placement) const {
    std::lock_guard lock(mutex_);
    auto it = ready_.find(placement);
    return initialized_ && it != ready_.end() && it->second;
}

void UnityAdsClient::show(const std::string& placement, ShowOptions options) {
    {
        std::lock_guard lock(mutex_);
        auto it = ready_.find(placement);
        if (!initialized_ || it == ready_.end() || !it->second) {
            return;
        }
        // Checking and clearing under one lock lets only one of two simultaneous shows use the ad.
        it->second = false;
    }
    auto self = shared_from_this();
    AdScreen::Presentation shown;
    bool rewarded = placement == kRewardedPlacement;
    shown.ad = {context_.network.name(), rewarded ? AdKind::RewardedVideo : AdKind::Interstitial,
                placement, context_.adSeconds};
    // Holding `self` keeps the client alive until the ad closes. The result is posted before the
    // reload is requested.
    shown.onClosed = [self, placement, callback = std::move(options.resultCallback)](bool watched) {
        self->context_.network.deliver([callback, watched] {
            if (callback) {
                callback(watched ? ShowResult::Finished : ShowResult::Skipped);
            }
        });
        self->loadPlacement(placement);
    };
    context_.screen.present(std::move(shown));
}

void UnityAdsClient::loadPlacement(const std::string& placement) {
    // The outcome is drawn when the load is requested, so a config change during the latency does
    // not alter it.
    bool filled = context_.network.decideFill();
    context_.network.deliverLoadResult([self = shared_from_this(), placement, filled] {
        std::lock_guard lock(self->mutex_);
        self->ready_[placement] = filled;
    });
}

}  // namespace adclients
