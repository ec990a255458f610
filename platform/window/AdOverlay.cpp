/*
 * Draws the ad clients' state over the game and passes a press of the close button back to them.
 * install creates one object that survives scene loads, and build hangs two canvases under it, one
 * for the full-screen ad and one for a fixed set of banner strips. After that the same elements
 * are reused: onUpdate looks the clients up, advances the ad on show and rewrites texts,
 * rectangles and visibility, hiding both canvases when there are no clients. build must run before
 * the first onUpdate, which uses its references unchecked.
 */
#include "platform/window/AdOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace window {
namespace {

using adclients::AdKind;
using adclients::ShowingAd;

// Wider and taller than any screen shape, so a stretched strip or the backdrop leaves no gap.
constexpr float kEverywhere = 8000.0f;
constexpr float kSmartBannerWidth = kEverywhere;
constexpr float kBannerNameWidth = 140.0f;

engine::UiRect centred(glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f}) {
    engine::UiRect r;
    r.size = size;
    r.offset = offset;
    return r;
}

template <class T>
T& addElement(engine::Engine& engine, engine::Object& parent, std::string name, engine::UiRect rect,
              engine::Color color) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& element = o.addComponent<T>();
    element.rect = rect;
    element.color = color;
    return element;
}

engine::Text& addText(engine::Engine& engine, engine::Object& parent, std::string name,
                      engine::UiRect rect, int fontSize) {
    auto& text = addElement<engine::Text>(engine, parent, std::move(name), rect, {});
    text.fontSize = fontSize;
    return text;
}

engine::Image& addImage(engine::Engine& engine, engine::Object& parent, std::string name,
                        engine::UiRect rect, std::string sprite, engine::Color color) {
    auto& image = addElement<engine::Image>(engine, parent, std::move(name), rect, color);
    image.sprite = std::move(sprite);
    return image;
}

// The small "Ad" mark in front of the network's name, as the networks' banners carry one. Both sit
// about the strip's middle, which is on screen for a strip as wide as the screen too.
void addBadge(engine::Engine& engine, engine::Object& strip) {
    // The offset is -140 / 2 - 10 = -80 from the strip's middle, so a mark 34 wide ends at -63.
    // showBanners puts the name, 140 wide, at +20, where it starts at -50, which leaves 13 units
    // between them.
    const engine::UiRect mark = centred({34.0f, 20.0f}, {-kBannerNameWidth / 2.0f - 10.0f, 0.0f});
    engine::Image& badge =
        addImage(engine, strip, "AdBadge", mark, "", {0.98f, 0.78f, 0.15f, 1.0f});
    auto& letters = addText(engine, badge.object(), "Label", centred(mark.size), 16);
    letters.text = "Ad";
    letters.color = {0.1f, 0.1f, 0.1f, 1.0f};
}

// Rounds up, so 0.2 seconds still reads as 1 and 0 appears only when the time is over. The tiny
// subtraction absorbs rounding noise: 3.0000000001 gives 3, not 4. Negative times count as 0.
int wholeSecondsLeft(double seconds) {
    return static_cast<int>(std::ceil(std::max(seconds, 0.0) - 1e-9));
}

}  // namespace

AdOverlay& AdOverlay::install(engine::Engine& engine) {
    if (auto* existing = engine.findObjectOfType<AdOverlay>()) {
        return *existing;
    }
    engine::Object& root = engine.createObject("AdOverlay");
    engine.keepAcrossLoads(root);
    auto& overlay = root.addComponent<AdOverlay>();
    overlay.build(engine);
    return overlay;
}

engine::UiRect AdOverlay::bannerRect(adclients::BannerSize size,
                                     adclients::BannerPosition position) {
    engine::UiRect r;
    // Sizes below 1 become 1, so a strip never has a zero or negative side. A smart banner's own
    // width is ignored.
    r.size = {size.smart ? kSmartBannerWidth : static_cast<float>(std::max(size.width, 1)),
              static_cast<float>(std::max(size.height, 1))};
    // A smart banner that is not anchored to the top still hangs from the middle of the top edge,
    // with x ignored: y = 50 gives an offset of -50, its upper edge 50 units down.
    if (position.anchoredTop || size.smart) {
        r.anchor = {0.5f, 1.0f};
        r.pivot = {0.5f, 1.0f};
        r.offset = {0.0f, position.anchoredTop ? 0.0f : -static_cast<float>(position.y)};
    } else {
        // Network positions count from the top left, the canvas from the bottom left.
        r.anchor = {0.0f, 1.0f};
        r.pivot = {0.0f, 1.0f};
        // A position of (10, 50) becomes the offset (10, -50) from the top left corner.
        r.offset = {static_cast<float>(position.x), -static_cast<float>(position.y)};
    }
    return r;
}

std::string AdOverlay::countdownText(const ShowingAd& ad) {
    const int left = wholeSecondsLeft(ad.secondsLeft);
    if (ad.kind == AdKind::RewardedVideo) {
        return "Reward in " + std::to_string(left) + " s - closing now forfeits it";
    }
    return left > 0 ? "You can close this ad in " + std::to_string(left) + " s"
                    : "Close the ad to return to the game";
}

bool AdOverlay::closable(const ShowingAd& ad) {
    return ad.closable();
}

std::string AdOverlay::bannerText(const adclients::AdmobBannerView& banner) {
    return banner.network();
}

bool AdOverlay::pressClose() {
    adclients::AdClients* ads = clients();
    if (ads == nullptr) {
        return false;
    }
    // Checked here although showAd hides the button, because pressClose is public and may be
    // called while closing is not allowed.
    std::optional<ShowingAd> ad = ads->screen().showing();
    if (!ad || !closable(*ad)) {
        return false;
    }
    ads->screen().close();
    return true;
}

void AdOverlay::onUpdate() {
    adclients::AdClients* ads = clients();
    showAd(ads);
    showBanners(ads);
}

adclients::AdClients* AdOverlay::clients() const {
    return engine().services().find<adclients::AdClients>();
}

void AdOverlay::showAd(adclients::AdClients* ads) {
    std::optional<ShowingAd> ad;
    if (ads != nullptr && ads->screen().showing()) {
        ads->screen().advance(engine().time().unscaledDeltaTime());
        ad = ads->screen().showing();  // a video watched to its end has just left the screen
    }
    screen_->setEnabled(ad.has_value());
    if (!ad) {
        // Forgotten once no ad is showing, or a 5-second ad after a 30-second one would start with
        // its bar at 1 - 5/30, about 83 percent.
        shownSeconds_ = 0.0;
        return;
    }
    // The ad's length is taken as the longest remaining time seen so far. With 30 seconds as that
    // maximum and 7.5 left, the bar below fills to 1 - 7.5/30 = 0.75. A length of 0 shows a full
    // bar, which avoids dividing by zero.
    shownSeconds_ = std::max(shownSeconds_, ad->secondsLeft);
    const bool video = ad->kind == AdKind::RewardedVideo;
    title_->text = std::string(video ? "Rewarded video" : "Advertisement") + " - " + ad->network;
    countdown_->text = countdownText(*ad);
    progress_->fillAmount =
        shownSeconds_ > 0.0 ? static_cast<float>(1.0 - ad->secondsLeft / shownSeconds_) : 1.0f;
    close_->setActive(closable(*ad));
}

void AdOverlay::showBanners(adclients::AdClients* ads) {
    std::vector<std::shared_ptr<adclients::AdmobBannerView>> visible;
    if (ads != nullptr) {
        visible = ads->visibleBanners();
    }
    bannerCanvas_->setEnabled(!visible.empty());
    // Strips are matched to visible banners by index: with two banners, strips 2 and 3 are
    // switched off. Banners beyond kMaxBanners get no strip.
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        engine::Image& strip = *banners_[i].strip;
        const bool shown = i < visible.size();
        strip.object().setActive(shown);
        if (shown) {
            strip.rect = bannerRect(visible[i]->size(), visible[i]->position());
            banners_[i].label->rect = centred({kBannerNameWidth, 40.0f}, {20.0f, 0.0f});
            banners_[i].label->text = bannerText(*visible[i]);
        }
    }
}

void AdOverlay::build(engine::Engine& engine) {
    engine::Object& root = object();
    engine::Object& screen = engine.createObject("AdScreen", &root);
    auto& canvas = screen.addComponent<engine::Canvas>();
    canvas.sortOrder = kSortOrder;
    // Both canvases start disabled; showAd and showBanners enable them once there is something to
    // show.
    canvas.setEnabled(false);
    screen_ = engine::refTo(&canvas);
    // The backdrop catches every press, so nothing of the game under the ad can be touched.
    engine::Image& backdrop =
        addImage(engine, screen, "AdBackdrop", centred({kEverywhere, kEverywhere}), "",
                 {0.04f, 0.05f, 0.09f, 0.94f});
    engine::Image& card = addImage(engine, backdrop.object(), "AdCard", centred({760.0f, 420.0f}),
                                   "RoundedRect", {0.16f, 0.4f, 0.72f, 1.0f});
    title_ = engine::refTo(
        &addText(engine, card.object(), "AdTitle", centred({700.0f, 60.0f}, {0.0f, 120.0f}), 42));
    countdown_ = engine::refTo(
        &addText(engine, card.object(), "AdCountdown", centred({700.0f, 50.0f}, {0.0f, 0.0f}), 30));
    addImage(engine, card.object(), "AdProgressTrack", centred({600.0f, 20.0f}, {0.0f, -70.0f}), "",
             {0.15f, 0.15f, 0.15f, 1.0f});
    // Has the same rectangle as the track, so the part not yet filled leaves the dark track
    // visible.
    engine::Image& progress =
        addImage(engine, card.object(), "AdProgress", centred({600.0f, 20.0f}, {0.0f, -70.0f}), "",
                 {0.2f, 0.8f, 0.3f, 1.0f});
    progress.fill = engine::ImageFill::Horizontal;
    progress_ = engine::refTo(&progress);

    engine::UiRect closeRect;
    closeRect.anchor = closeRect.pivot = {1.0f, 1.0f};
    closeRect.offset = {-24.0f, -24.0f};
    closeRect.size = {150.0f, 64.0f};
    // On the screen's corner, over the backdrop.
    auto& close =
        addElement<engine::Button>(engine, screen, "AdClose", closeRect, {0.85f, 0.2f, 0.2f, 1.0f});
    // The lambda keeps a raw this, so the button must not outlive the overlay; it hangs under the
    // overlay's own object.
    close.addListener([this] { pressClose(); });
    addText(engine, close.object(), "Label", centred(closeRect.size), 30).text = "Close";
    // The object is kept rather than the button component, because showAd switches the whole
    // object on and off.
    close_ = close.object().ref();

    engine::Object& strips = engine.createObject("AdBanners", &root);
    auto& bannerCanvas = strips.addComponent<engine::Canvas>();
    // One below the ad screen, 999 against 1000, so a full-screen ad covers the banners too.
    bannerCanvas.sortOrder = kSortOrder - 1;
    bannerCanvas.setEnabled(false);
    bannerCanvas_ = engine::refTo(&bannerCanvas);
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        engine::Image& strip = addImage(engine, strips, "AdBanner" + std::to_string(i), {}, "",
                                        {0.12f, 0.45f, 0.85f, 1.0f});
        banners_[i].strip = engine::refTo(&strip);
        banners_[i].label = engine::refTo(&addText(engine, strip.object(), "Label", {}, 22));
        addBadge(engine, strip.object());
        strip.object().setActive(false);
    }
}

}  // namespace window
