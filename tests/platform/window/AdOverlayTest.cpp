/*
 * Checks the overlay that draws ads over a game, from the ad client's request to what a player
 * could see and click. Tests present an ad or load banners, run frames, then inspect overlay
 * objects by name and lay out the UI afresh for hit tests. The callbacks record rewards and
 * closings separately, so a test can tell a paid view from a plain close. A button in the middle
 * of the screen shows whether clicks still reach the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/adclients/AdClients.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/window/AdOverlay.hpp"
#include "platform/window/UiLayout.hpp"
#include "platform/window/UiPointer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using adclients::AdKind;
using adclients::BannerPosition;
using adclients::BannerSize;

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr double kAdSeconds = 3.0;

// A game with the sandbox ad clients and the overlay, and a button of the game's own HUD in the
// middle of the screen that an ad must cover.
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        clients_ = &game_->services().provide(std::make_shared<adclients::AdClients>(
            game_->mainThread(), adclients::AdClients::Configs{}));
        overlay_ = &window::AdOverlay::install(*game_);
        engine::Object& hud = game_->createObject("Hud");
        hud.addComponent<engine::Canvas>();
        engine::Object& o = game_->createObject("GameButton", &hud);
        gameButton_ = &o.addComponent<engine::Button>();
        gameButton_->rect.size = {300.0f, 300.0f};
    }
    // Runs before the members are destroyed, so the clients shut down while the game and its main
    // thread still exist.
    ~AdOverlayTest() override { clients_->shutdown(); }

    void show(AdKind kind) {
        adclients::AdScreen::Presentation p;
        p.ad = {"admob", kind, "unit-1", kAdSeconds};
        // Counts instead of setting a flag, so a reward paid twice would show.
        p.onWatchedToEnd = [this] { ++rewards_; };
        p.onClosed = [this](bool rewarded) { closes_.push_back(rewarded); };
        clients_->screen().present(std::move(p));
    }
    void frames(double seconds) {
        // Turns seconds into a whole number of frames, dropping any fraction. Counting frames
        // instead of game time lets an ad advance even when the time scale is almost zero.
        game_->runFrames(static_cast<std::uint64_t>(seconds / game_->config().fixedFrameTime));
    }
    // A part of the overlay by its object's name; a missing one fails the test.
    template <class T>
    T& part(const char* name) {
        engine::Object* o = game_->find(name);
        T* c = o != nullptr ? o->getComponent<T>() : nullptr;
        if (c == nullptr) {
            // Throws because an ASSERT macro needs a void function and this one returns a
            // reference. The test framework reports the exception as a failure of the running
            // test.
            throw std::runtime_error(std::string("the overlay has no ") + name);
        }
        return *c;
    }
    // The canvas must exist even while no ad shows: a hidden canvas gives false, a missing one
    // throws.
    bool onScreen() { return part<engine::Canvas>("AdScreen").isActiveAndEnabled(); }
    bool closeShown() { return game_->find("AdClose") != nullptr; }
    std::string countdown() { return part<engine::Text>("AdCountdown").text; }
    // Lays out the UI again on each call, so a list taken before further frames may be out of
    // date.
    std::vector<window::UiItem> items() {
        std::vector<window::UiItem> out;
        layout_.collect(*game_, kScreen, out);
        return out;
    }

    // The player can see the close button and a click on it reaches it.
    void expectCloseButtonOnScreen() {
        auto& close = part<engine::Button>("AdClose");
        std::vector<window::UiItem> shown = items();
        auto it = std::ranges::find(shown, &close, &window::UiItem::element);
        // Guards the dereferences below. It leaves just this helper, so the calling test carries
        // on after the failure.
        ASSERT_NE(it, shown.end());
        EXPECT_GE(it->box.min.x, 0.0f);
        EXPECT_GE(it->box.min.y, 0.0f);
        EXPECT_LE(it->box.max.x, kScreen.x);
        EXPECT_LE(it->box.max.y, kScreen.y);
        // Tests the click at the box's middle: if another button lay on top, buttonAt would return
        // that one instead.
        glm::vec2 middle = (it->box.min + it->box.max) * 0.5f;
        EXPECT_EQ(window::UiPointer::buttonAt(shown, middle), &close);
    }

    testing_support::TestEngine game_;
    adclients::AdClients* clients_ = nullptr;
    window::AdOverlay* overlay_ = nullptr;
    engine::Button* gameButton_ = nullptr;
    window::UiLayout layout_;
    int rewards_ = 0;
    std::vector<bool> closes_;
};

TEST_F(AdOverlayTest, NothingIsDrawnWhileNoAdIsOnShow) {
    frames(0.5);
    EXPECT_FALSE(onScreen());
    // Sets the baseline for the covering checks: with no ad, a click in the middle reaches the
    // game's button.
    EXPECT_EQ(window::UiPointer::buttonAt(items(), kScreen * 0.5f), gameButton_);
    EXPECT_FALSE(overlay_->pressClose());
}

TEST_F(AdOverlayTest, ARewardedVideoWatchedToItsEndPaysEvenWhileTheGameIsPaused) {
    show(AdKind::RewardedVideo);
    game_->time().setTimeScale(0.0003);  // the level's pause: the video runs on real time
    frames(0.5);
    ASSERT_TRUE(onScreen());
    ASSERT_TRUE(closeShown()) << "a video may be skipped at any time";
    expectCloseButtonOnScreen();
    // After 0.5 s, 2.5 s remain and the text still says 3, so the countdown rounds up.
    EXPECT_NE(countdown().find("Reward in 3 s"), std::string::npos) << countdown();
    EXPECT_EQ(window::UiPointer::buttonAt(items(), kScreen * 0.5f), nullptr)
        << "the ad covers the game's buttons";

    // Brings the total to 3.5 s, past the end of the 3 s video, which then closes without a press.
    frames(kAdSeconds);
    EXPECT_EQ(rewards_, 1);
    // One entry means that the close was reported once, and true means that it was rewarded.
    EXPECT_EQ(closes_, std::vector<bool>{true});
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(window::UiPointer::buttonAt(items(), kScreen * 0.5f), gameButton_);
}

TEST_F(AdOverlayTest, ARewardedVideoClosedEarlyPaysNothing) {
    show(AdKind::RewardedVideo);
    frames(1.0);
    ASSERT_TRUE(part<engine::Button>("AdClose").press());
    // Runs past the moment when the video would have ended, to catch a reward or a second close
    // arriving late.
    frames(kAdSeconds);
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(closes_, std::vector<bool>{false});
    EXPECT_FALSE(onScreen());
}

TEST_F(AdOverlayTest, AnInterstitialCanBeClosedOnlyOnceItsCountdownHasRunOut) {
    show(AdKind::Interstitial);
    frames(1.0);
    EXPECT_FALSE(closeShown());
    // Refused through the overlay's own method as well, so a hidden button isn't the sole thing
    // that prevents an early close.
    EXPECT_FALSE(overlay_->pressClose());
    EXPECT_NE(countdown().find("in 2 s"), std::string::npos) << countdown();

    // 4 s have now passed for a 3 s countdown. Unlike the video, the ad must still be up.
    frames(kAdSeconds);
    ASSERT_TRUE(onScreen()) << "an interstitial waits for the player";
    ASSERT_TRUE(closeShown());
    expectCloseButtonOnScreen();
    ASSERT_TRUE(part<engine::Button>("AdClose").press());
    frames(0.1);
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(rewards_, 0);
    // Watching an interstitial to the end earns nothing, so its close is reported as not rewarded.
    EXPECT_EQ(closes_, std::vector<bool>{false});
}

// A banner strip shown now: its box and every text drawn on it.
struct ShownStrip {
    window::UiBox box;
    std::vector<std::string> texts;
};

// Works in two passes: the first collects the strip images, the second gives each text to the
// strip it descends from. Texts are therefore matched even if they come before their strip in the
// list.
std::vector<ShownStrip> stripsOf(const std::vector<window::UiItem>& shown) {
    std::vector<ShownStrip> strips;
    std::vector<const engine::Transform*> roots;
    for (const window::UiItem& item : shown) {
        const engine::Object& o = item.element->object();
        // Needs both the name prefix and an image, so a text or button with such a name doesn't
        // count as a strip.
        if (o.name().starts_with("AdBanner") && dynamic_cast<engine::Image*>(item.element)) {
            strips.push_back({item.box, {}});
            roots.push_back(&o.transform());
        }
    }
    for (const window::UiItem& item : shown) {
        auto* text = dynamic_cast<engine::Text*>(item.element);
        // The null check sits in the loop condition, so items that aren't texts skip the loop.
        for (std::size_t i = 0; text != nullptr && i < roots.size(); ++i) {
            if (text->object().transform().isDescendantOf(*roots[i])) {
                strips[i].texts.push_back(text->text);
            }
        }
    }
    return strips;
}

TEST_F(AdOverlayTest, ShowingBannersAreMarkedStripsAtTheirPositions) {
    auto menu = clients_->createAdmobBanner("ca-app-pub-1/menu-unit", BannerSize::custom(250, 50),
                                            BannerPosition::at(30, 250));
    auto top = clients_->createAdmobBanner("ca-app-pub-1/loading-unit", BannerSize::smartBanner(),
                                           BannerPosition::top());
    menu->loadAd({});
    top->loadAd({});
    clients_->settle();
    frames(0.1);

    std::vector<ShownStrip> strips = stripsOf(items());
    ASSERT_EQ(strips.size(), 2u);
    // Items may come in either order, so sort by width: the 250-wide menu banner first, the
    // full-width one second.
    std::ranges::sort(strips, {}, [](const ShownStrip& s) { return s.box.size().x; });
    const window::UiBox& menuBox = strips[0].box;
    const window::UiBox& topBox = strips[1].box;
    EXPECT_FLOAT_EQ(menuBox.min.x, 30.0f);
    // Box y grows upwards while the banner's offset is measured from the top: 720 - 250 = 470 is
    // the upper edge and 420 the lower.
    EXPECT_FLOAT_EQ(menuBox.max.y, 720.0f - 250.0f);
    EXPECT_FLOAT_EQ(menuBox.size().x, 250.0f);
    EXPECT_FLOAT_EQ(menuBox.size().y, 50.0f);
    EXPECT_FLOAT_EQ(topBox.max.y, 720.0f);
    EXPECT_LE(topBox.min.x, 0.0f) << "a smart banner spans the screen";
    EXPECT_GE(topBox.max.x, kScreen.x);
    for (const ShownStrip& strip : strips) {
        // A small "Ad" mark and the network's name; the unit is the publisher's, not the player's.
        EXPECT_EQ(strip.texts, (std::vector<std::string>{"AdMob", "Ad"}));
    }
    EXPECT_EQ(clients_->screen().bannersShown(), 2u);

    // Destroying and hiding are tried together, since both must take the strip off the screen.
    menu->destroy();
    top->hide();
    frames(0.1);
    EXPECT_TRUE(stripsOf(items()).empty());
}

TEST_F(AdOverlayTest, OneOverlayPerGameAcrossSceneLoads) {
    game_->registerScene("Other", [](engine::Engine&) {});
    game_->loadSceneNow("Other");
    // Installing again after a scene load must return the existing overlay, and the ad shown next
    // proves that it still draws.
    EXPECT_EQ(&window::AdOverlay::install(*game_), overlay_);
    show(AdKind::RewardedVideo);
    frames(0.2);
    EXPECT_TRUE(onScreen());
}

}  // namespace
