/*
 * Takes a banner from load to destruction. loadAd() settles the fill at once, but the banner shows
 * only when the network delivers the result; destroy() sets a flag that this later callback
 * checks.
 */
#include "platform/adclients/AdmobBannerView.hpp"

#include "platform/adclients/AdScreen.hpp"
#include "platform/adclients/SandboxNetwork.hpp"

namespace adclients {

std::shared_ptr<AdmobBannerView> AdmobBannerView::create(ClientContext context,
                                                         std::string adUnitId, BannerSize size,
                                                         BannerPosition position) {
    return std::shared_ptr<AdmobBannerView>(
        new AdmobBannerView(context, std::move(adUnitId), size, position));
}

const std::string& AdmobBannerView::network() const {
    return context_.network.name();
}

void AdmobBannerView::loadAd(const AdRequest& /*request*/) {
    bool filled = context_.network.decideFill();
    // The captured shared_ptr keeps the view alive until the result arrives, even if its owner has
    // let go of it.
    context_.network.deliverLoadResult([self = shared_from_this(), filled] {
        if (filled && !self->destroyed_) {
            self->showing_ = true;
            self->context_.screen.bannerShown();
        }
    });
}

void AdmobBannerView::destroy() {
    destroyed_ = true;
    showing_ = false;
}

}  // namespace adclients
