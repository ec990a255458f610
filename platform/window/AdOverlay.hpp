#pragma once

#include <array>
#include <string>

#include "platform/adclients/AdmobBannerView.hpp"
#include "platform/adclients/ShowingAd.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/ui/UiElement.hpp"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace adclients {
class AdClients;
}  // namespace adclients

namespace window {

// The sandbox ad networks on the screen. The full-screen ad on show covers the game: an
// interstitial with a countdown and, once it has run out, a close button; a rewarded video with
// its countdown (real time, so a paused game still watches) and a close button that skips it and
// so forfeits the reward. Banners the networks are showing are strips at their positions, each a
// plain picture with a small "Ad" mark and the network's name. The
// overlay lives across scene loads and reads the ad clients whenever the game has made them.
class AdOverlay : public engine::Behaviour {
public:
    static constexpr int kSortOrder = 1000;  // over every canvas of the game
    static constexpr std::size_t kMaxBanners = 4;

    // Puts an overlay into the engine (once; a second call returns the first).
    static AdOverlay& install(engine::Engine& engine);

    // Where a banner of that size and position sits on the 1280x720 canvas.
    static engine::UiRect bannerRect(adclients::BannerSize size,
                                     adclients::BannerPosition position);
    // The line under the ad: what the player waits for and how long.
    static std::string countdownText(const adclients::ShowingAd& ad);
    // Whether the player may close the ad now.
    static bool closable(const adclients::ShowingAd& ad);
    // What a banner strip says under its "Ad" mark: the network's name, never its unit.
    static std::string bannerText(const adclients::AdmobBannerView& banner);

    // Closes the ad on show, as the close button does; false when none may be closed now.
    bool pressClose();

    void onUpdate() override;

private:
    struct Banner {
        engine::Ref<engine::Image> strip;
        engine::Ref<engine::Text> label;
    };

    void build(engine::Engine& engine);
    void showAd(adclients::AdClients* clients);
    void showBanners(adclients::AdClients* clients);
    adclients::AdClients* clients() const;

    engine::Ref<engine::Canvas> screen_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Image> progress_;
    engine::Ref<engine::Object> close_;
    engine::Ref<engine::Canvas> bannerCanvas_;
    std::array<Banner, kMaxBanners> banners_;
    double shownSeconds_ = 0.0;  // the length of the ad on show, for its progress bar
};

}  // namespace window
