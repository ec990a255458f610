#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/adclients/ShowingAd.hpp"

namespace adclients {

// The full-screen ad that is on show, if any. A shown ad stays on screen until it is closed; a
// rewarded video earns its reward when it is watched to the end. The window's overlay reads
// showing(), counts down with advance() and closes with close(); tests and the bot may
// watchToEnd(). Showing a new ad closes the one on screen first. The screen also counts what went
// on it in this run, full-screen ads by kind and banners, for reports of a run.
class AdScreen {
public:
    struct Presentation {
        ShowingAd ad;
        std::function<void()> onWatchedToEnd;  // rewarded videos only, before onClosed
        std::function<void(bool)> onClosed;    // when it leaves the screen: watched to the end?
    };

    void present(Presentation presentation);
    std::optional<ShowingAd> showing() const;
    // Counts the ad's time down; a rewarded video that reaches its end is watched to the end.
    void advance(double seconds);
    // A rewarded video: its reward, then it closes. An interstitial just closes.
    void watchToEnd();
    void close();

    // How many ads of that kind have been presented in this run.
    std::uint64_t presented(AdKind kind) const;
    // A banner view came on screen (its load was filled); and how many have.
    void bannerShown() { ++banners_; }
    std::uint64_t bannersShown() const { return banners_; }

private:
    std::optional<Presentation> take();
    void finish(std::optional<Presentation> ended, bool watched);

    mutable std::mutex mutex_;
    std::optional<Presentation> current_;
    std::atomic<std::uint64_t> interstitials_ = 0;
    std::atomic<std::uint64_t> videos_ = 0;
    std::atomic<std::uint64_t> banners_ = 0;
};

}  // namespace adclients
