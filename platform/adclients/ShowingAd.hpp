#pragma once

#include <string>

namespace adclients {

enum class AdKind { Interstitial, RewardedVideo };

// What the full-screen ad overlay draws: which network's ad, of which kind and unit, and how many
// seconds are left (of the video, or until the close button of an interstitial counts down).
struct ShowingAd {
    std::string network;
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    double secondsLeft = 0.0;

    // Whether the player may close it now: a video at any time (forfeiting its reward), an
    // interstitial once its count-down has run out.
    bool closable() const { return kind == AdKind::RewardedVideo || secondsLeft <= 0.0; }
};

}  // namespace adclients
