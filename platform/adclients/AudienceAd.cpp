/*
 * Runs an interstitial or a rewarded video through the same load and show path, with kind_ passed
 * on to the screen. loadAd() takes a ticket and reports the result later; show() uses up the
 * loaded ad and tells the caller whether it did. Disposal is checked at the start of both and
 * again when a load result arrives.
 */
#include "platform/adclients/AudienceAd.hpp"

#include "platform/adclients/AdScreen.hpp"
#include "platform/adclients/SandboxNetwork.hpp"

namespace adclients {

std::shared_ptr<AudienceAd> AudienceAd::create(ClientContext context, AdKind kind,
                                               std::string placementId) {
    return std::shared_ptr<AudienceAd>(new AudienceAd(context, kind, std::move(placementId)));
}

void AudienceAd::registerForAdActivity(const std::string& objectName) {
    std::lock_guard lock(mutex_);
    registeredObject_ = objectName;
}

std::string AudienceAd::registeredObject() const {
    std::lock_guard lock(mutex_);
    return registeredObject_;
}

void AudienceAd::loadAd() {
    if (disposed_) {
        return;
    }
    auto ticket = state_.begin();
    bool filled = context_.network.decideFill();
    context_.network.deliverLoadResult([self = shared_from_this(), ticket, filled] {
        // Checked again because dispose() may have been called while the load was pending; a
        // disposed object then skips finish() and both handlers.
        if (self->disposed_ || !self->state_.finish(ticket, filled)) {
            return;
        }
        if (filled) {
            self->onDidLoad();
        } else {
            self->onDidFailWithError(std::string("No fill"));
        }
    });
}

bool AudienceAd::show() {
    // The order matters: a disposed object returns before consume() can use up its ad.
    if (disposed_ || !state_.consume()) {
        return false;
    }
    auto self = shared_from_this();
    context_.network.deliver([self] { self->onWillLogImpression(); });
    AdScreen::Presentation shown;
    shown.ad = {context_.network.name(), kind_, placementId_, context_.adSeconds};
    // Set for both kinds, but AdScreen::finish() calls it only for a rewarded video, so an
    // interstitial never reports onComplete.
    shown.onWatchedToEnd = [self] {
        self->context_.network.deliver([self] { self->onComplete(); });
    };
    shown.onClosed = [self](bool) {
        self->context_.network.deliver([self] { self->onDidClose(); });
    };
    context_.screen.present(std::move(shown));
    return true;
}

}  // namespace adclients
