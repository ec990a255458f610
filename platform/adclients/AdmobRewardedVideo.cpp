/*
 * Serves rewarded videos for several ad units from one object. loadAd() logs the load and, on a
 * fill, remembers its unit in loadedUnit_; show() uses up that ad and labels the presentation with
 * the unit. The screen's callbacks come back through the network as onAdRewarded and onAdClosed.
 */
#include "platform/adclients/AdmobRewardedVideo.hpp"

#include "platform/adclients/AdScreen.hpp"
#include "platform/adclients/SandboxNetwork.hpp"

namespace adclients {

std::shared_ptr<AdmobRewardedVideo> AdmobRewardedVideo::create(ClientContext context) {
    return std::shared_ptr<AdmobRewardedVideo>(new AdmobRewardedVideo(context));
}

void AdmobRewardedVideo::loadAd(const AdRequest& request, const std::string& adUnitId) {
    {
        std::lock_guard lock(mutex_);
        loads_.push_back({request, adUnitId});
    }
    auto ticket = state_.begin();
    bool filled = context_.network.decideFill();
    context_.network.deliverLoadResult([self = shared_from_this(), ticket, filled, adUnitId] {
        if (!self->state_.finish(ticket, filled)) {
            return;
        }
        if (filled) {
            {
                std::lock_guard lock(self->mutex_);
                // Stored only on a fill and before onAdLoaded, so a handler that calls show() at
                // once finds the right unit. The lock is dropped first, since show() takes it too.
                self->loadedUnit_ = adUnitId;
            }
            self->onAdLoaded();
        } else {
            self->onAdFailedToLoad(std::string("No fill"));
        }
    });
}

void AdmobRewardedVideo::show() {
    // One loaded ad allows one show; without one, the call ends with no event.
    if (!state_.consume()) {
        return;
    }
    auto self = shared_from_this();
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        unit = loadedUnit_;
    }
    context_.network.deliver([self] { self->onAdOpening(); });
    AdScreen::Presentation shown;
    shown.ad = {context_.network.name(), AdKind::RewardedVideo, unit, context_.adSeconds};
    shown.onWatchedToEnd = [self] {
        self->context_.network.deliver([self] { self->onAdRewarded(); });
    };
    // The flag can be ignored: AdScreen has already called onWatchedToEnd if the reward was
    // earned. A video closed early gives onAdClosed alone.
    shown.onClosed = [self](bool) {
        self->context_.network.deliver([self] { self->onAdClosed(); });
    };
    context_.screen.present(std::move(shown));
}

std::vector<AdmobRewardedVideo::Load> AdmobRewardedVideo::loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

}  // namespace adclients
