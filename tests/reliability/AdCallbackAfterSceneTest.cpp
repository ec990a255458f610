#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "ads/AdsSequence.hpp"
#include "menus/InAppPurchase.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr int kMaxFrames = 20'000;
constexpr int kSceneSwaps = 40;
constexpr int kRaisesDuringSwaps = 300;
constexpr int kRaisesAfterShopIsGone = 50;

// The whole game from the main menu, with the shipped ad file on the embedded ad server.
class AdGame {
public:
    AdGame() {
        scenes::GameOptions options;
        options.dataDir = dir_.path();
        game_ = scenes::makeGame(options);
        game_->loadSceneNow("mainmenu1");
    }

    engine::Engine& engine() { return *game_; }
    std::int32_t coins() { return game_->services().get<wallet::Wallet>().getCoins(keys::Coins); }
    adclients::AdClients* clients() { return game_->services().find<adclients::AdClients>(); }

    // Steps frames with real time between them (ad loads answer on their own threads) until
    // `done` holds or the frames run out.
    template <class Done>
    bool stepUntil(Done done) {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (done()) {
                return true;
            }
            if (auto* ad = clients()) {
                ad->settle();
            }
            game_->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The shipped ad file has been applied: the rewarded placement walks AdMob first.
    bool adFileApplied() const {
        auto* sequence = ads::AdsSequence::instance.get();
        if (sequence == nullptr || sequence->scenesArray.size() <= 3) {
            return false;
        }
        const auto& rewarded = sequence->scenesArray[3].rewardedScene.RewardedVideoDetails;
        return !rewarded.empty() &&
               rewarded.front() == ads::MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO;
    }

    // Waits in the main menu for the ad file, opens the shop and asks for its rewarded video
    // until one is on screen.
    bool rewardedVideoOnScreenInShop() {
        if (!stepUntil([this] { return adFileApplied(); })) {
            return false;
        }
        game_->loadSceneNow("InAPp");
        game_->step();
        return stepUntil([this] {
            auto* ad = clients();
            if (ad != nullptr && ad->screen().showing()) {
                return true;
            }
            if (auto* shop = menus::InAppPurchase::ins.get()) {
                shop->WatchVideo();
            }
            return false;
        });
    }

    // Delivers every pending callback and lets the main thread take what was handed to it.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            if (auto* ad = clients()) {
                ad->settle();
            }
            game_->step();
        }
    }

    bool loggedStaleReference() {
        return game_->log().containsSubstring("reference to a removed object");
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> game_;
};

struct VideoEnd {
    const char* name;
    bool leaveShopFirst;
    std::int32_t reward;
};

void PrintTo(const VideoEnd& c, std::ostream* out) {
    *out << c.name;
}

const VideoEnd kVideoEnds[] = {
    {"InTheShop", false, menus::InAppPurchase::kVideoReward},
    {"AfterTheShopIsGone", true, 0},
};

class AdCallbackAfterSceneTest : public ::testing::TestWithParam<VideoEnd> {};

// The video's end comes from the ad client after the player has left the shop: the shop that
// asked for it is gone, so nothing of it is touched and no reward is paid twice or to nobody.
TEST_P(AdCallbackAfterSceneTest, AVideoThatEndsAfterItsSceneTouchesNothingOfIt) {
    const VideoEnd end = GetParam();
    AdGame game;
    ASSERT_TRUE(game.rewardedVideoOnScreenInShop()) << "no rewarded video came on screen";
    const std::int32_t before = game.coins();
    if (end.leaveShopFirst) {
        game.engine().loadSceneNow("LevelSelect");
        game.engine().step();
        ASSERT_FALSE(menus::InAppPurchase::ins);
    }
    game.clients()->screen().watchToEnd();
    game.settle();

    EXPECT_EQ(game.coins(), before + end.reward);
    EXPECT_FALSE(game.loggedStaleReference());
    EXPECT_EQ(game.engine().activeSceneName(), end.leaveShopFirst ? "LevelSelect" : "InAPp");
}

INSTANTIATE_TEST_SUITE_P(Ends, AdCallbackAfterSceneTest, ::testing::ValuesIn(kVideoEnds),
                         [](const auto& named) { return std::string(named.param.name); });

// Completion events raised on an ad client's thread while the shop comes and goes: a listener
// whose scene has gone is never called, and once the shop is gone for good no event pays.
TEST(AdCallbackRace, CompletionsDuringSceneChangesNeverReachAGoneShop) {
    AdGame game;
    game.engine().step();
    std::atomic<bool> raising{true};
    std::thread network([&raising] {
        for (int i = 0; i < kRaisesDuringSwaps; ++i) {
            ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        raising = false;
    });
    for (int swap = 0; swap < kSceneSwaps || raising; ++swap) {
        game.engine().loadSceneNow(swap % 2 == 0 ? "InAPp" : "LevelSelect");
        game.engine().runFrames(3);
    }
    network.join();
    if (game.engine().activeSceneName() != "LevelSelect") {
        game.engine().loadSceneNow("LevelSelect");
    }
    game.settle();
    ASSERT_FALSE(menus::InAppPurchase::ins);
    const std::int32_t afterShop = game.coins();

    std::thread late([] {
        for (int i = 0; i < kRaisesAfterShopIsGone; ++i) {
            ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
        }
    });
    late.join();
    game.settle();
    EXPECT_EQ(game.coins(), afterShop);
    EXPECT_FALSE(game.loggedStaleReference());
}

}  // namespace
