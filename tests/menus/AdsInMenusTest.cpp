#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdPrefKeys.hpp"
#include "ads/AdsSequence.hpp"
#include "ads/Promo_Image.hpp"
#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "menus/InAppPurchase.hpp"
#include "platform/adclients/AdClients.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/AdLayerScene.hpp"
#include "scenes/FlowBot.hpp"
#include "scenes/FlowLevelPlayer.hpp"
#include "scenes/FlowReport.hpp"
#include "scenes/Game.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/ShopScene.hpp"
#include "tests/menus/MenuGame.hpp"

namespace {

using adclients::AdKind;
using menus_test::MenuGame;

constexpr const char* kNetworks[] = {"admob", "unity", "applovin", "audience"};

// A data folder whose settings.json sets every sandbox network's fill and callback thread before
// the game first starts on it.
std::filesystem::path dataFolder(const std::filesystem::path& dir, const std::string& fill,
                                 const std::string& thread) {
    std::filesystem::create_directories(dir);
    nlohmann::json settings;
    for (const char* network : kNetworks) {
        settings[std::string("ads.sandbox.") + network + ".fill"] = fill;
        settings[std::string("ads.sandbox.") + network + ".callbackThread"] = thread;
    }
    std::ofstream(dir / "settings.json") << settings.dump();
    return dir;
}

class AdsInMenusTest : public ::testing::Test {
protected:
    explicit AdsInMenusTest(std::string fill = "always", std::string thread = "main")
        : game(dataFolder(dir / "data", fill, thread)) {}

    adclients::AdClients& clients() { return game->services().get<adclients::AdClients>(); }
    // One frame that sees every network answer asked for before it. The answers come on the
    // networks' callback thread; frames stepped back to back can outrun that thread on a busy
    // machine, and then an ad the game has already reloaded is not ready yet where it is asked
    // for, which a player, whose frames take their time, never meets.
    void settledFrame() {
        if (auto* ads = game->services().find<adclients::AdClients>()) {
            ads->settle();
        }
        game->step();
    }
    // Steps frames until `done` holds, at most `limit` of them; downloads come on other threads
    // too, so each frame leaves them a moment.
    bool stepUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) {
            settledFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    bool shown(const char* name) { return game->find(name) != nullptr; }
    std::map<int, int> interstitialsShown() {
        return ads::AdsSequence::instance->interstitialsShown;
    }

    testing_support::TempDir dir;
    MenuGame game;
};

// The menus, two levels and the panels between them, as a player plays them: the menu's play
// press, the loading screens, the win and the fail panel each bring their placement's
// interstitial. The test closes every interstitial the moment it appears, before its count-down
// has run: that pays nothing and the game goes on.
TEST_F(AdsInMenusTest, EachPlacementShowsItsInterstitialWhereThePlayerMeetsIt) {
    scenes::FlowBot bot(*game, 1, 1, scenes::levelBotPlayer());
    game.enter("mainmenu1");
    int closedEarly = 0;
    auto closeAnInterstitial = [&] {
        auto ad = clients().screen().showing();
        if (!ad || ad->kind != AdKind::Interstitial) {
            return;
        }
        ASSERT_FALSE(ad->closable()) << "its count-down is still running";
        const std::int32_t coins = game.wallet().getCoins(keys::Coins);
        clients().screen().close();
        ++closedEarly;
        game->step();
        EXPECT_EQ(game.wallet().getCoins(keys::Coins), coins) << "closing an ad pays nothing";
    };
    for (int frame = 0; frame < 60 * 60 * 6 && !bot.finished(); ++frame) {
        closeAnInterstitial();
        bot.beforeFrame();
        settledFrame();
    }
    ASSERT_TRUE(bot.finished());
    ASSERT_EQ(bot.results().size(), 1u);
    EXPECT_EQ(bot.results()[0].outcome, "won");
    EXPECT_EQ(bot.promoShown(), 1) << "the bot closed the promotion before playing";
    EXPECT_EQ(interstitialsShown(), (std::map<int, int>{{0, 1}, {1, 1}, {4, 1}}));

    // Back in the level select after "next": level 2, lost this time.
    ASSERT_EQ(game->activeSceneName(), "LevelSelect");
    ASSERT_TRUE(game.press("2"));
    ASSERT_TRUE(stepUntil([&] {
        closeAnInterstitial();
        return game->activeSceneName() == "GamePlay" && levelplay::GamePlayz::ins;
    }));
    game->step();
    game.the<levelplay::PlayerHealth>().DamagePlayer(1000.0f);
    ASSERT_TRUE(stepUntil([&] { return shown("ReviveDecline"); }, 10));
    const std::int32_t beforeFail = game.wallet().getCoins(keys::Coins);
    ASSERT_TRUE(game.press("ReviveDecline"));
    closeAnInterstitial();
    EXPECT_EQ(game.wallet().getCoins(keys::Coins),
              beforeFail + levelplay::GamePlayz::ins->FailReward);
    EXPECT_EQ(interstitialsShown(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {4, 2}}));
    EXPECT_EQ(closedEarly, 5);
    EXPECT_EQ(clients().screen().presented(AdKind::Interstitial), 5u);
    EXPECT_FALSE(clients().screen().showing().has_value());

    // The run's closing line counts the same.
    nlohmann::json adsLine = scenes::adsJson(*game, bot.promoShown());
    EXPECT_EQ(adsLine["interstitialsShown"],
              (nlohmann::json{{"0", 1}, {"1", 1}, {"2", 1}, {"4", 2}}));
    EXPECT_EQ(adsLine["promoShown"], 1);
    EXPECT_EQ(adsLine["rewardedShown"], 0);
    EXPECT_GE(adsLine["bannersShown"].get<int>(), 3) << "menu, level select, loading screens";
}

// Networks that never fill leave every screen playable: no ad comes up, nothing waits on one,
// and the video buttons stay unpressable.
class NoFillTest : public AdsInMenusTest {
protected:
    NoFillTest() : AdsInMenusTest("never", "main") {}
};

TEST_F(NoFillTest, TheGameGoesOnWithNoOverlayAndNoVideoToPress) {
    scenes::FlowBot bot(*game, 1, 1, scenes::levelBotPlayer());
    game.enter("mainmenu1");
    std::set<std::string> scenesSeen;
    bool videoPressable = false;
    for (int frame = 0; frame < 60 * 60 * 6 && !bot.finished(); ++frame) {
        ASSERT_FALSE(clients().screen().showing().has_value());
        scenesSeen.insert(game->activeSceneName());
        if (game->activeSceneName() == "InAPp") {
            videoPressable |=
                game.component<engine::Button>(scenes::shop::kFreeCoinsButton).interactable;
        }
        bot.beforeFrame();
        game->step();
    }
    ASSERT_TRUE(bot.finished());
    EXPECT_EQ(bot.results().at(0).outcome, "won");
    EXPECT_TRUE(scenesSeen.contains("InAPp"));
    EXPECT_FALSE(videoPressable);
    EXPECT_TRUE(interstitialsShown().empty());
}

// An ad file whose lists name no network the game knows: each list falls back to the first
// network of its kind (the Audience Network interstitial, the Unity Ads video), and with the
// Audience Network never filling no interstitial comes up and nothing waits on one.
class UnknownNetworksTest : public AdsInMenusTest {
protected:
    void SetUp() override {
        const std::filesystem::path server = dir / "server";
        std::filesystem::copy(scenes::defaultAssetDir() / "ads", server,
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path file = server / "AdsXML" / "com.apexhunt.game.xml";
        const auto bytes = engine::Files::readAll(file);
        ASSERT_TRUE(bytes.has_value());
        std::string xml(bytes->begin(), bytes->end());
        for (const char* list :
             {"MainMenu", "OnSuccess", "OnFailure", "LoadingScene1", "onReward", "onNative"}) {
            const std::string key = std::string(" ") + list + "=\"";
            const std::size_t at = xml.find(key);
            const std::size_t end = xml.find('"', at + key.size());
            xml.replace(at + key.size(), end - (at + key.size()), "NOSUCHNETWORK");
        }
        std::ofstream(file) << xml;
        nlohmann::json settings;
        std::ifstream(dir / "data" / "settings.json") >> settings;
        settings["ads.server"] = "file://" + server.string() + "/";
        settings["ads.sandbox.audience.fill"] = "never";
        std::ofstream(dir / "data" / "settings.json") << settings.dump();
        game.restart();
    }
};

TEST_F(UnknownNetworksTest, TheGameGoesOnWithoutInterstitials) {
    scenes::FlowBot bot(*game, 1, 1, scenes::levelBotPlayer());
    game.enter("mainmenu1");
    for (int frame = 0; frame < 60 * 60 * 6 && !bot.finished(); ++frame) {
        const auto ad = clients().screen().showing();
        ASSERT_FALSE(ad && ad->kind == AdKind::Interstitial) << "in " << game->activeSceneName();
        bot.beforeFrame();
        game->step();
    }
    ASSERT_TRUE(bot.finished());
    EXPECT_EQ(bot.results().at(0).outcome, "won");
    ASSERT_EQ(
        ads::AdsSequence::instance->scenesArray.at(0).interstialScene.interstitialAndVideoDetails,
        std::vector{ads::MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL});
    EXPECT_TRUE(interstitialsShown().empty());
}

// The free-coins button takes presses only while a network has a video ready: not while every
// network fails to fill, and from the frame after a video has loaded, whichever thread the
// network calls back on.
class RewardedButtonTest : public AdsInMenusTest,
                           public ::testing::WithParamInterface<const char*> {
protected:
    RewardedButtonTest() : AdsInMenusTest("never", GetParam()) {}
    engine::Button& freeCoins() {
        return game.component<engine::Button>(scenes::shop::kFreeCoinsButton);
    }
};

TEST_P(RewardedButtonTest, PressableOnlyOnceAVideoHasLoaded) {
    game->prefs().setInt(keys::Policy, keys::PolicyAgreed);
    game.enter("mainmenu1");
    ASSERT_TRUE(stepUntil(
        [&] { return ads::AdsSequence::Internet_Available && game->time().frameCount() > 120; }));
    game.enter("InAPp");
    game->runGameSeconds(12.0);  // past the first periodic reload: still no network fills
    clients().settle();
    game->step();
    EXPECT_FALSE(freeCoins().interactable);
    EXPECT_FALSE(freeCoins().press());
    EXPECT_FALSE(clients().screen().showing().has_value());

    adclients::NetworkConfig filling = clients().admob().config();
    filling.fill = adclients::FillMode::Always;
    filling.latencySeconds = 0.05;
    clients().admob().setConfig(filling);
    ASSERT_TRUE(stepUntil([&] { return freeCoins().interactable; }, 60 * 10))
        << "the next periodic reload loads a video and the button follows";
    ASSERT_TRUE(freeCoins().press());
    ASSERT_TRUE(stepUntil([&] { return clients().screen().showing().has_value(); }, 10));
    EXPECT_EQ(clients().screen().showing()->kind, AdKind::RewardedVideo);
    clients().screen().watchToEnd();
    ASSERT_TRUE(stepUntil([&] { return game.wallet().getCoins(keys::Coins) > 0; }, 10));
    EXPECT_EQ(game.wallet().getCoins(keys::Coins), menus::InAppPurchase::kVideoReward);
}

INSTANTIATE_TEST_SUITE_P(CallbackThreads, RewardedButtonTest, ::testing::Values("worker", "main"));

// The promotion popup shows one of the games the player has not opened yet, and nothing once
// every one has been opened; the panel's banner comes all the same. (A showing that draws opened
// games only, as many times as there are games, shows nothing either: every visit of the menu
// draws afresh.)
TEST_F(AdsInMenusTest, ThePopupShowsOnlyGamesNotYetOpened) {
    game->prefs().setInt(keys::Policy, keys::PolicyAgreed);
    std::set<int> opened;
    int emptyVisits = 0;
    for (int visit = 0; visit < 30 && emptyVisits < 3; ++visit) {
        SCOPED_TRACE(visit);
        game.enter("mainmenu1");
        ASSERT_TRUE(stepUntil([&] { return shown(scenes::adlayer::kPromoPanel); }));
        ASSERT_TRUE(stepUntil([&] { return !clients().visibleBanners().empty(); }, 10));
        ads::Promo_Image& promo = *ads::Promo_Image::ins;
        ASSERT_TRUE(stepUntil([&] { return !promo.revealing(); })) << "the image is decoded";
        ASSERT_EQ(promo.store_Ids.value().size(), 2u) << "the shipped ad file promotes two games";
        if (!shown(scenes::adlayer::kPromoImage)) {
            EXPECT_FALSE(opened.empty()) << "with no game opened the first draw always shows";
            emptyVisits += opened.size() == 2 ? 1 : 0;
            continue;
        }
        EXPECT_LT(opened.size(), 2u) << "every game has been opened";
        const int n = promo.random_No;
        EXPECT_FALSE(opened.contains(n)) << "game " << n << " was opened before";
        ASSERT_TRUE(game.press(scenes::adlayer::kPromoImage));
        EXPECT_EQ(game->app().openedLinks().back(),
                  promo.store_Ids->at(static_cast<std::size_t>(n)));
        EXPECT_EQ(game->prefs().getInt(keys::numbered(keys::ImageClickPrefix, n)), 1);
        EXPECT_FALSE(shown(scenes::adlayer::kPromoImage));
        opened.insert(n);
    }
    EXPECT_EQ(opened, (std::set<int>{0, 1}));
    EXPECT_EQ(emptyVisits, 3);
}

TEST_F(AdsInMenusTest, ThePopupWaitsForTheConsentAndItsCloseButtonTakesItsBannerAlong) {
    game.enter("mainmenu1");
    auto cached = [&](int n) {
        return !game->prefs().getString(keys::numbered(keys::ImageNamePrefix, n)).empty();
    };
    ASSERT_TRUE(stepUntil([&] { return cached(0) && cached(1); }))
        << "the images come all the same";
    game->runGameSeconds(5.0);
    ASSERT_TRUE(shown(scenes::mainmenu::kPrivacyPanel));
    EXPECT_FALSE(shown(scenes::adlayer::kPromoPanel)) << "never over the consent panel";

    ASSERT_TRUE(game.press(scenes::mainmenu::kAgreeButton));
    // The popup comes up once its image is decoded, off the main thread: on a busy machine
    // that can take more than a few frames.
    ASSERT_TRUE(stepUntil([&] { return shown(scenes::adlayer::kPromoImage); }));
    ASSERT_TRUE(stepUntil([&] { return !clients().visibleBanners().empty(); }, 10));
    ASSERT_TRUE(game.press(scenes::adlayer::kPromoClose));
    clients().settle();
    game->step();
    EXPECT_FALSE(shown(scenes::adlayer::kPromoImage));
    EXPECT_TRUE(clients().visibleBanners().empty());
    EXPECT_TRUE(game->app().openedLinks().empty()) << "closing opens no store page";
}

}  // namespace
