/*
 * Runs the ad clients against a simulated screen and checks which callbacks arrive, in what order
 * and on which thread. The usual path is to build the clients on a queue, hook the events, load,
 * settle, then show the ad and end it through the screen. With main-thread delivery, settling
 * brings callbacks only as far as the queue, and they run when the test drains it. Settling before
 * the checks keeps results independent of worker timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/adclients/AdClients.hpp"
#include "platform/adclients/CallbackGuard.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/Settings.hpp"

namespace {

using adclients::AdClients;
using adclients::AdKind;
using adclients::CallbackThread;
using adclients::NetworkConfig;

// Four networks get the same config, so a test behaves alike whichever client it picks; the seed
// keeps its default.
AdClients::Configs allNetworks(NetworkConfig config) {
    AdClients::Configs configs;
    configs.admob = configs.unity = configs.applovin = configs.audience = config;
    return configs;
}

// Runs the waiting tasks on the calling thread, as a frame would, and returns how many there were.
std::size_t drain(engine::MainThreadQueue& queue) {
    return queue.drain([](const std::function<void()>& task) { task(); });
}

// A client's callbacks, recorded with the thread they arrived on.
struct Recorder {
    // Callbacks may come from a worker, so both lists change under one lock and stay matched entry
    // for entry. The tests read them without the lock, and do so only after a settle or a drain.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void note(std::string what) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
};

class AdClientsTest : public ::testing::Test {
protected:
    // Both members outlive the clients, which are locals of each test. Callbacks capture the
    // fixture, so it has to be there until the clients have shut down.
    engine::MainThreadQueue queue;
    Recorder seen;
};

TEST_F(AdClientsTest, InterstitialLoadsShowsAndClosesOnTheWorkerThread) {
    AdClients clients(queue, allNetworks(NetworkConfig::always()));
    auto ad = clients.createAdmobInterstitial("unit-1");
    ad->onAdLoaded.add([this] { seen.note("loaded"); });
    ad->onAdOpening.add([this] { seen.note("opening"); });
    ad->onAdClosed.add([this] { seen.note("closed"); });

    ad->loadAd({});
    // The load is answered on a worker; without this wait the check of isLoaded would race with
    // that answer.
    clients.settle();
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
    auto showing = clients.screen().showing();
    ASSERT_TRUE(showing.has_value());
    EXPECT_EQ(showing->unit, "unit-1");
    EXPECT_EQ(showing->kind, AdKind::Interstitial);

    clients.screen().close();
    // The close is reported from the worker as well, so the event list is complete only after a
    // second settle.
    clients.settle();
    EXPECT_FALSE(clients.screen().showing().has_value());
    EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    for (auto id : seen.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST_F(AdClientsTest, MainThreadNetworksQueueTheirCallbacksForTheNextFrame) {
    AdClients clients(queue, allNetworks(NetworkConfig::never(CallbackThread::Main)));
    auto ad = clients.createAdmobInterstitial("unit-1");
    ad->onAdFailedToLoad.add([this](const std::string& message) { seen.note(message); });
    ad->loadAd({});
    clients.settle();
    // Settling finishes the worker's part but runs no handler here. The failure waits in the queue
    // as a single task until the drain runs it on this thread.
    EXPECT_TRUE(seen.events.empty());
    EXPECT_EQ(drain(queue), 1u);
    ASSERT_EQ(seen.events.size(), 1u);
    EXPECT_EQ(seen.threads[0], std::this_thread::get_id());
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdClientsTest, ShowWithoutALoadedAdShowsNothing) {
    AdClients clients(queue, allNetworks(NetworkConfig::never()));
    auto ad = clients.createAdmobInterstitial("unit-1");
    ad->loadAd({});
    clients.settle();
    // The load was refused, so there is nothing to put up and the screen stays empty.
    ad->show();
    EXPECT_FALSE(clients.screen().showing().has_value());
}

struct VideoEnd {
    const char* name;
    bool watched;
};

class RewardedEndTest : public AdClientsTest, public ::testing::WithParamInterface<VideoEnd> {};

// A watched video reports "rewarded" and then "closed", while one closed early reports "closed"
// alone. Code that waits for the close therefore already knows whether the reward was earned.
TEST_P(RewardedEndTest, RewardOnlyWhenWatchedToTheEnd) {
    AdClients clients(queue, allNetworks(NetworkConfig::always()));
    auto& video = clients.admobRewardedVideo();
    video.onAdRewarded.add([this] { seen.note("rewarded"); });
    video.onAdClosed.add([this] { seen.note("closed"); });
    video.loadAd({}, "rewarded-unit");
    clients.settle();
    video.show();
    ASSERT_EQ(clients.screen().showing()->unit, "rewarded-unit");
    if (GetParam().watched) {
        clients.screen().advance(1000.0);  // the video plays to its end
    } else {
        clients.screen().close();
    }
    clients.settle();
    std::vector<std::string> expected = GetParam().watched
                                            ? std::vector<std::string>{"rewarded", "closed"}
                                            : std::vector<std::string>{"closed"};
    EXPECT_EQ(seen.events, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedEndTest,
                         ::testing::Values(VideoEnd{"watched", true}, VideoEnd{"closed", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdClientsTest, UnityReportsFinishedOrSkippedAndReloadsItsPlacement) {
    AdClients clients(queue, allNetworks(NetworkConfig::always()));
    auto& unity = clients.unityAds();
    // A placement is not ready until initialize has run and its fill has settled; no separate load
    // call is made for it.
    EXPECT_FALSE(unity.isReady(adclients::UnityAdsClient::kRewardedPlacement));
    unity.initialize("game", false);
    clients.settle();
    EXPECT_TRUE(unity.isReady(adclients::UnityAdsClient::kRewardedPlacement));
    EXPECT_FALSE(unity.isReady("")) << "an unknown placement is never ready";

    std::vector<adclients::ShowResult> results;
    std::mutex mutex;
    // Results are delivered on a worker here, so the vector they go into needs its own lock.
    auto record = [&](adclients::ShowResult r) {
        std::lock_guard lock(mutex);
        results.push_back(r);
    };
    unity.show(adclients::UnityAdsClient::kRewardedPlacement, {record});
    clients.screen().close();
    clients.settle();
    // This second show has no load of its own. It works because the settle above let the placement
    // fill again after the first ad was closed.
    unity.show(adclients::UnityAdsClient::kRewardedPlacement, {record});
    clients.screen().watchToEnd();
    clients.settle();
    EXPECT_EQ(results,
              (std::vector{adclients::ShowResult::Skipped, adclients::ShowResult::Finished}));
}

TEST_F(AdClientsTest, BannerShowsOnceFilledAndNeverAfterDestroy) {
    AdClients clients(queue, allNetworks(NetworkConfig::always()));
    auto banner = clients.createAdmobBanner("banner", adclients::BannerSize::custom(250, 50),
                                            adclients::BannerPosition::at(30, 250));
    banner->loadAd({});
    clients.settle();
    ASSERT_EQ(clients.visibleBanners().size(), 1u);
    banner->destroy();
    // The network fills every request, so only the destroyed state can keep this second load from
    // bringing the banner back.
    banner->loadAd({});
    clients.settle();
    EXPECT_TRUE(clients.visibleBanners().empty());
}

TEST_F(AdClientsTest, DisposedAudienceAdReportsNothing) {
    // Main-thread delivery holds the load's answer in the queue, so the dispose surely comes
    // before it whatever the worker's timing.
    AdClients clients(queue, allNetworks(NetworkConfig::always(CallbackThread::Main)));
    auto ad = clients.createAudienceInterstitial("placement");
    ad->onDidLoad.add([this] { seen.note("loaded"); });
    ad->loadAd();
    ad->dispose();
    clients.settle();
    // Without this drain the test would prove nothing: it gives the queued answer its turn, and
    // the disposed ad has to keep it from the handler.
    drain(queue);
    EXPECT_TRUE(seen.events.empty());
    EXPECT_FALSE(ad->show());
}

TEST_F(AdClientsTest, ProbabilityFillIsReproducibleForASeed) {
    auto draws = [this](std::uint64_t seed) {
        AdClients::Configs configs = allNetworks(NetworkConfig::always());
        configs.admob.fill = adclients::FillMode::Probability;
        configs.admob.fillProbability = 0.5;
        configs.seed = seed;
        // New clients for each call start the random sequence again from the seed, which is what
        // makes two runs with seed 3 comparable.
        AdClients clients(queue, configs);
        std::string pattern;
        // At probability 0.5, the chance that 64 draws all agree is 1 in 2^63. The seed is fixed
        // as well, so the check for both digits comes out the same on each run.
        for (int i = 0; i < 64; ++i) {
            pattern += clients.admob().decideFill() ? '1' : '0';
        }
        return pattern;
    };
    std::string first = draws(3);
    EXPECT_EQ(first, draws(3));
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);
}

struct SettingsCase {
    const char* json;
    adclients::FillMode fill;
    double probability;
    CallbackThread where;
};

class NetworkConfigTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(NetworkConfigTest, ReadFromSettings) {
    engine::Settings settings;
    const nlohmann::json given = nlohmann::json::parse(GetParam().json);
    for (const auto& [key, value] : given.items()) {
        settings.set(key, value);
    }
    auto config = NetworkConfig::fromSettings(settings, "unity");
    EXPECT_EQ(config.fill, GetParam().fill);
    EXPECT_DOUBLE_EQ(config.fillProbability, GetParam().probability);
    EXPECT_EQ(config.callbacks, GetParam().where);
}

// A word picks the fill mode, while a number means Probability and is capped at 1: 0.25 is kept,
// and 7 becomes 1.0 without turning into Always. Missing keys give Always on a worker. Keys are
// read per network, so the admob setting leaves unity at those defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkConfigTest,
    ::testing::Values(
        SettingsCase{"{}", adclients::FillMode::Always, 1.0, CallbackThread::Worker},
        SettingsCase{R"({"ads.sandbox.unity.fill":"never"})", adclients::FillMode::Never, 0.0,
                     CallbackThread::Worker},
        SettingsCase{R"({"ads.sandbox.unity.fill":0.25,"ads.sandbox.unity.callbackThread":"main"})",
                     adclients::FillMode::Probability, 0.25, CallbackThread::Main},
        SettingsCase{R"({"ads.sandbox.unity.fill":7})", adclients::FillMode::Probability, 1.0,
                     CallbackThread::Worker},
        SettingsCase{R"({"ads.sandbox.unity.callbackThread":"caller"})",
                     adclients::FillMode::Always, 1.0, CallbackThread::Caller},
        SettingsCase{R"({"ads.sandbox.admob.fill":"never"})", adclients::FillMode::Always, 1.0,
                     CallbackThread::Worker}));

// The handler outlives its guard. The call inside the scope raises the count to 1; once the guard
// is destroyed the same handler does nothing, so the count stays there. Copies of a callback can
// thus remain elsewhere after their owner has gone.
TEST(CallbackGuardTest, ClosedGuardStopsItsHandlers) {
    int calls = 0;
    std::function<void()> handler;
    {
        adclients::CallbackGuard guard;
        handler = guard.wrap(std::function<void()>([&calls] { ++calls; }));
        handler();
    }
    handler();
    EXPECT_EQ(calls, 1);
}

}  // namespace
