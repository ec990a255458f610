/*
 * Plays one continuous trip through the game's window, from the menu into a level and on to its
 * pause, fail and win panels, closing the ads that come up on the way. At each stop with a banner,
 * a shared check saves a picture, compares the banner's rectangle with those of the buttons on
 * screen and searches its text for ad unit ids. The stops depend on each other: each click starts
 * from the scene or panel the previous step left, so a failed step makes the later ones
 * meaningless.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "scenes/AdLayerScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/ShopScene.hpp"
#include "tests/e2e/GameWindow.hpp"

namespace {

using e2e::GameWindow;
using e2e::PixelBox;
using levelplay::GamePlayz;

// The button a press on this element goes to: its own, or one on an object above it.
const engine::Button* owningButton(const engine::UiElement& element) {
    // The walk starts at the element's own object and goes up to the root, so the nearest button
    // wins. A picture inside a button thus counts as part of it, and null means that no button is
    // above.
    for (const engine::Transform* t = &element.object().transform(); t != nullptr;
         t = t->parent()) {
        if (const auto* button = t->object().getComponent<engine::Button>()) {
            return button;
        }
    }
    return nullptr;
}

bool overlap(const PixelBox& a, const PixelBox& b) {
    // The comparisons are strict, so boxes that merely touch do not overlap: with a.max.x at 50
    // and b.min.x at 50, 50 < 50 is false.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The ads a player meets on the way through the menus into a level and out of it: the promotion
// popup, the interstitials and the banners, and where the banners sit among the buttons.
class AdsInWindowTest : public e2e::WindowedGameTest {
protected:
    // A banner is up, no button lies under it, and it names no ad unit. The loading screen has
    // no buttons of its own.
    void expectBannersClearOfButtons(const std::string& screenshot, bool withButtons = true) {
        // The banner may come some frames after the scene, hence the wait. A failed ASSERT in here
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(framesUntil([&] { return !clients().visibleBanners().empty(); }, 60));
        window_->frames(1);
        GameWindow::keep(window_->capture(), screenshot);
        std::vector<std::pair<const engine::Object*, PixelBox>> banners;
        std::vector<std::pair<std::string, PixelBox>> buttons;
        // Taken once, with no frame run before the loops end, so elements and boxes all belong to
        // the same moment.
        const auto shownNow = window_->shownElements();
        for (const auto& [element, box] : shownNow) {
            const engine::Object& o = element->object();
            // Banners are recognised by their object's name and must be pictures, so the texts on
            // a banner do not enter the list as further banners.
            if (o.name().starts_with("AdBanner") && dynamic_cast<const engine::Image*>(element)) {
                banners.emplace_back(&o, box);
            } else if (const engine::Button* button = owningButton(*element);
                       button != nullptr && dynamic_cast<const engine::Text*>(element) == nullptr) {
                // What a press lands on: the button's own rectangle and its pictures.
                buttons.emplace_back(button->object().name(), box);
            }
        }
        // If the banner objects were renamed, the list would be empty and the overlap loop would
        // pass without comparing anything; matching the count prevents that.
        ASSERT_EQ(banners.size(), clients().visibleBanners().size());
        // Guards the other side of the comparison in the same way: buttons must be found exactly
        // when the caller expects them.
        EXPECT_EQ(buttons.empty(), !withButtons);
        for (const auto& [banner, bannerBox] : banners) {
            for (const auto& [name, buttonBox] : buttons) {
                EXPECT_FALSE(overlap(bannerBox, buttonBox))
                    << name << " lies under a banner at " << bannerBox.min.x << ","
                    << bannerBox.min.y;
            }
        }
        for (const auto& [element, box] : shownNow) {
            const auto* text = dynamic_cast<const engine::Text*>(element);
            for (const auto& [banner, bannerBox] : banners) {
                // Texts elsewhere on the screen are skipped; only those below a banner in the
                // hierarchy are searched.
                if (text == nullptr ||
                    !text->object().transform().isDescendantOf(banner->transform())) {
                    continue;
                }
                for (const auto& view : clients().visibleBanners()) {
                    // An empty id would be found at position 0 of any text, so this names the real
                    // cause before the search does.
                    ASSERT_FALSE(view->adUnitId().empty());
                    EXPECT_EQ(text->text.find(view->adUnitId()), std::string::npos) << text->text;
                }
                // Also catches an ad unit id that belongs to none of the banners on show.
                EXPECT_EQ(text->text.find("ca-app-pub"), std::string::npos) << text->text;
            }
        }
    }
};

TEST_F(AdsInWindowTest, APlayerMeetsThePopupTheInterstitialsAndBannersClearOfEveryButton) {
    game().loadSceneNow("mainmenu1");
    window_->frames(3);
    ASSERT_TRUE(window_->click(scenes::mainmenu::kAgreeButton));
    ASSERT_TRUE(framesUntil([&] { return shown(scenes::adlayer::kPromoImage); }));
    expectBannersClearOfButtons("e2e-ads-menu-promo.png");
    closePromotion();
    EXPECT_TRUE(clients().visibleBanners().empty()) << "the popup's close takes its banner along";

    ASSERT_TRUE(window_->click(scenes::mainmenu::kPlayButton));
    closeInterstitial("e2e-ads-menu-interstitial.png");
    ASSERT_EQ(game().activeSceneName(), "InAPp");

    ASSERT_TRUE(window_->click(scenes::shop::kPlayButton));
    window_->frames(2);
    ASSERT_EQ(game().activeSceneName(), "LevelSelect");
    expectBannersClearOfButtons("e2e-ads-levelselect.png");

    ASSERT_TRUE(window_->click("1"));
    window_->frames(1);
    ASSERT_EQ(game().activeSceneName(), "Loading");
    // The buttons must be absent here, so the overlap part has nothing to compare and the check
    // covers the banner and its text.
    expectBannersClearOfButtons("e2e-ads-loading.png", false);
    closeInterstitial("e2e-ads-loading-interstitial.png");

    ASSERT_TRUE(framesUntil([&] { return game().activeSceneName() == "GamePlay"; }));
    window_->frames(3);
    ASSERT_TRUE(window_->click("PauseBtn"));
    expectBannersClearOfButtons("e2e-ads-pause.png");
    ASSERT_TRUE(window_->click("ResumeButton"));
    EXPECT_TRUE(framesUntil([&] { return clients().visibleBanners().empty(); }, 5));

    // Far more damage than the player survives, which brings up the revive offer; declining it
    // leads on to the interstitial and the fail panel.
    game().findWithTag("Player")->getComponent<levelplay::PlayerHealth>()->DamagePlayer(1000.0f);
    ASSERT_TRUE(framesUntil([&] { return shown("ReviveDecline"); }, 10));
    ASSERT_TRUE(window_->click("ReviveDecline"));
    closeInterstitial("e2e-ads-fail-interstitial.png");
    expectBannersClearOfButtons("e2e-ads-fail.png");

    ASSERT_TRUE(window_->click("ReplayButton"));
    // The instance is tested first because it can be null while the level is replaced. Waiting for
    // a count above 0 makes sure the new level has its enemies before the count is overwritten.
    ASSERT_TRUE(framesUntil([&] { return GamePlayz::ins && GamePlayz::ins->countEnemies > 0; }));
    // Clearing the count and calling the check reaches the win without fighting each enemy.
    GamePlayz::ins->countEnemies = 0;
    GamePlayz::ins->CheckLevelSuccess();
    ASSERT_TRUE(framesUntil([&] { return levelplay::isActive(GamePlayz::ins->WinLevelUp); }));
    closeInterstitial("e2e-ads-win-interstitial.png");
    expectBannersClearOfButtons("e2e-ads-win.png");
}

}  // namespace
