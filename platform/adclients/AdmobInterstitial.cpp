/*
 * Loads and shows one interstitial, with state_ deciding whether there is an ad to show. loadAd()
 * records the request, takes a ticket and reports the outcome through the network's callback;
 * show() uses up the loaded ad and puts it on the shared screen, whose close callback leads to
 * onAdClosed.
 */
#include "platform/adclients/AdmobInterstitial.hpp"

#include "platform/adclients/AdScreen.hpp"
#include "platform/adclients/SandboxNetwork.hpp"

namespace adclients {

std::shared_ptr<AdmobInterstitial> AdmobInterstitial::create(ClientContext context,
                                                             std::string adUnitId) {
    return std::shared_ptr<AdmobInterstitial>(new AdmobInterstitial(context, std::move(adUnitId)));
}

void AdmobInterstitial::loadAd(const AdRequest& request) {
    {
        // The lock ends before the result is requested: where callbacks run on the caller's
        // thread, a handler may run inside this call, and requests() would block on a held mutex_.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    auto ticket = state_.begin();
    bool filled = context_.network.decideFill();
    context_.network.deliverLoadResult([self = shared_from_this(), ticket, filled] {
        if (!self->state_.finish(ticket, filled)) {
            return;
        }
        if (filled) {
            self->onAdLoaded();
        } else {
            self->onAdFailedToLoad(std::string("No fill"));
        }
    });
}

void AdmobInterstitial::show() {
    if (!state_.consume()) {
        return;
    }
    auto self = shared_from_this();
    // Posted before present(), because the ad can be closed, and onAdClosed posted, as soon as it
    // is on the screen.
    context_.network.deliver([self] { self->onAdOpening(); });
    AdScreen::Presentation shown;
    shown.ad = {context_.network.name(), AdKind::Interstitial, adUnitId_, context_.adSeconds};
    shown.onClosed = [self](bool) {
        self->context_.network.deliver([self] { self->onAdClosed(); });
    };
    context_.screen.present(std::move(shown));
}

std::vector<AdRequest> AdmobInterstitial::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace adclients
