/*
 * Keeps at most one full-screen ad in current_, guarded by mutex_, and counts presentations in
 * atomics. present() swaps a new ad in, while close() and watchToEnd() take the current one out.
 * Each then passes what it removed to finish(), which runs that ad's callbacks once the lock is
 * released.
 */
#include "platform/adclients/AdScreen.hpp"

#include <algorithm>
#include <utility>

namespace adclients {

void AdScreen::present(Presentation presentation) {
    ++(presentation.ad.kind == AdKind::RewardedVideo ? videos_ : interstitials_);
    std::optional<Presentation> previous;
    {
        std::lock_guard lock(mutex_);
        previous = std::exchange(current_, std::move(presentation));
    }
    finish(std::move(previous), false);
}

std::optional<ShowingAd> AdScreen::showing() const {
    std::lock_guard lock(mutex_);
    if (!current_) {
        return std::nullopt;
    }
    return current_->ad;
}

void AdScreen::advance(double seconds) {
    bool videoEnded = false;
    {
        std::lock_guard lock(mutex_);
        if (!current_) {
            return;
        }
        // With 5.0 seconds left, advance(6.0) gives 0.0, not -1.0. An interstitial then stays at
        // zero until it is closed or replaced.
        current_->ad.secondsLeft = std::max(0.0, current_->ad.secondsLeft - seconds);
        videoEnded = current_->ad.kind == AdKind::RewardedVideo && current_->ad.secondsLeft <= 0.0;
    }
    // watchToEnd() locks mutex_ itself, so it has to wait until the block above has released it.
    if (videoEnded) {
        watchToEnd();
    }
}

std::uint64_t AdScreen::presented(AdKind kind) const {
    return kind == AdKind::RewardedVideo ? videos_.load() : interstitials_.load();
}

void AdScreen::watchToEnd() {
    finish(take(), true);
}

void AdScreen::close() {
    finish(take(), false);
}

std::optional<AdScreen::Presentation> AdScreen::take() {
    std::lock_guard lock(mutex_);
    // Emptying the slot under the lock means that only one of two competing callers gets the ad,
    // so its callbacks run once.
    return std::exchange(current_, std::nullopt);
}

// Called outside the lock: the callbacks hand work to the network's callback thread.
void AdScreen::finish(std::optional<Presentation> ended, bool watched) {
    if (!ended) {
        return;
    }
    bool rewarded = watched && ended->ad.kind == AdKind::RewardedVideo;
    if (rewarded && ended->onWatchedToEnd) {
        ended->onWatchedToEnd();
    }
    if (ended->onClosed) {
        ended->onClosed(rewarded);
    }
}

}  // namespace adclients
