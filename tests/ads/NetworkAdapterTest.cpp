/*
 * Checks what each network adapter does for itself: which unit it requests, how it treats load
 * answers and when a watched video pays. The usual path is to set an adapter up, settle, show,
 * then close the ad or watch it to the end on the simulated screen, and settle again. Load answers
 * change static reward statuses and finished videos raise a static completion event, so tests
 * choose the thread the answers arrive on to control when a change becomes visible. The last tests
 * drive the sequencer's periodic reload across several networks at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/ads/AdWorld.hpp"

namespace {

using adclients::NetworkConfig;
using ads::RewardStatus;
using testing_support::AdWorld;
using testing_support::allFill;

// Counts payouts and notes the thread they arrive on. The completion event is static and outlives
// the world, so the listener, which captures this component, is registered on enable and removed
// on disable.
class RewardCounter : public engine::Behaviour {
public:
    std::atomic<int> calls = 0;
    std::thread::id thread;
    void onEnable() override {
        id = ads::AdsSequence::onRewardedVideoAdCompletedEvent.addOnMainThread(*this, [this] {
            ++calls;
            thread = std::this_thread::get_id();
        });
    }
    void onDisable() override { ads::AdsSequence::onRewardedVideoAdCompletedEvent.remove(id); }

private:
    ads::RewardedCompletionEvent::ListenerId id = 0;
};

// Has to be called before a video ends, as a completion raised earlier is not counted.
RewardCounter& addCounter(AdWorld& world) {
    return world.game->createObject("Listener").addComponent<RewardCounter>();
}

// The unit passed in is ignored in test mode.
TEST(TestModeTest, AdmobInterstitialLoadsThePublishedTestUnit) {
    AdWorld world(allFill(), true);
    world.sequence->admob->RequestInterstitial("configured-unit");
    EXPECT_EQ(world.sequence->admob->interstitial->adUnitId(), ads::AdmobInit::kTestUnit);
    EXPECT_TRUE(world.game->log().contains("Admob interstial Test_Ads"));
}

// The first load comes from initialize and keeps the configured unit in spite of test mode, while
// the second comes from Loadreward and uses the test unit. The client lists both in the order they
// were made.
TEST(TestModeTest, RewardedReloadUsesTheTestUnitButSetUpDoesNot) {
    // Answers wait for the main thread, so the status is still Called at the end. From a worker
    // thread, Loaded could arrive before the check.
    AdWorld world(allFill(NetworkConfig::always(adclients::CallbackThread::Main)), true);
    world.sequence->admobrewarded->initialize("configured-rewarded");
    world.sequence->admobrewarded->Loadreward();
    auto loads = world.clients->admobRewardedVideo().loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].adUnitId, "configured-rewarded");
    EXPECT_EQ(loads[1].adUnitId, ads::AdmobrewardedInit::kTestUnit);
    EXPECT_TRUE(world.game->log().contains("Admob Rewarded Test_Ads"));
    EXPECT_EQ(ads::adAvailable::AdmobRewardLoaded.text(), RewardStatus::Called);
}

// Consent goes out with test mode only, as a single entry whose value is the text "true" and not a
// boolean.
TEST(TestModeTest, UnityInitialisesInTestModeWithConsentMetadata) {
    AdWorld world(allFill(), true);
    world.sequence->unity->initialize("unity-game");
    auto& unity = world.clients->unityAds();
    EXPECT_TRUE(unity.testMode());
    ASSERT_EQ(unity.metaData().size(), 1u);
    EXPECT_EQ(unity.metaData()[0].category, "gdpr");
    EXPECT_EQ(unity.metaData()[0].values.at("consent"), "true");
    EXPECT_TRUE(world.game->log().contains("Unity Test_Ads"));
}

// Both adapters replace the configured placement, each with a test placement of its own.
TEST(TestModeTest, AudienceNetworkUsesTheTestPlacements) {
    AdWorld world(allFill(), true);
    world.sequence->fb->Init_Fb("configured");
    world.sequence->fbRewarded->initialize("configured");
    EXPECT_EQ(world.sequence->fb->interstitialAd->placementId(), ads::FacebookInit::kTestPlacement);
    EXPECT_EQ(world.sequence->fbRewarded->rewardedVideoAd->placementId(),
              ads::FacebookReward::kTestPlacement);
}

// The counterpart of the tests above: the same set-up with test mode off passes the given units
// through and sends Unity no metadata.
TEST(TestModeTest, OffMeansTheConfiguredUnitsAndNoConsent) {
    AdWorld world;
    world.setUpAll();
    EXPECT_EQ(world.sequence->admob->interstitial->adUnitId(), "admob-interstitial");
    EXPECT_FALSE(world.clients->unityAds().testMode());
    EXPECT_TRUE(world.clients->unityAds().metaData().empty());
}

// The client never fills, so the load made by RequestInterstitial fails, and ShowAdmob answers
// false and starts a second one. Both requests must carry the same settings, whichever method
// built them.
TEST(AdmobRequestTest, EveryLoadCarriesTheBackgroundColourAndIsNotChildDirected) {
    AdWorld world(allFill(NetworkConfig::never()));
    world.sequence->admob->RequestInterstitial("unit");
    world.settle();
    EXPECT_FALSE(world.sequence->admob->ShowAdmob());
    auto requests = world.sequence->admob->interstitial->requests();
    ASSERT_EQ(requests.size(), 2u) << "a show without an ad loads again";
    for (const auto& request : requests) {
        // The two flags say different things: the first that a choice was stated, the second what
        // it was. Together they make an explicit no, not an unset default.
        EXPECT_TRUE(request.childDirectedSet);
        EXPECT_FALSE(request.childDirected);
        EXPECT_EQ(request.extras.at("color_bg"), "9B30FF");
    }
    EXPECT_TRUE(world.game->log().contains(
        "HandleInterstitialFailedToLoad event received with message: No fill"));
}

// Both calls reach the same rewarded-video client. If each added its handlers again, one watched
// video would pay twice and the opening would be logged twice.
TEST(AdmobRewardedTest, SecondInitializeStillPaysOneWatchedVideoOnce) {
    AdWorld world;
    RewardCounter& counter = addCounter(world);
    world.sequence->admobrewarded->initialize("unit");
    world.sequence->admobrewarded->initialize("unit");
    world.settle();
    ASSERT_TRUE(world.sequence->admobrewarded->ShowAdmob());
    // Watching to the end earns the reward, whereas close stands for leaving early.
    world.clients->screen().watchToEnd();
    world.settle();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(world.game->log().count("HandlerewardedOpened event received"), 1u);
}

// A client with an ad at hand answers inside loadAd: the answer must still find the handlers,
// and the periodic reload must then see "Loaded", not stay at "called" for good.
TEST(AdmobRewardedTest, AnswerBeforeTheLoadCallReturnsIsNotLost) {
    // With answers on the calling thread the load is complete when initialize returns, so no
    // settle is needed before the checks.
    AdWorld world(allFill(NetworkConfig::always(adclients::CallbackThread::Caller)));
    world.sequence->admobrewarded->initialize("unit");
    EXPECT_EQ(ads::adAvailable::AdmobRewardLoaded.text(), RewardStatus::Loaded);
    EXPECT_EQ(world.game->log().count("HandlerewardedLoaded event received"), 1u);
}

// The same for the periodic reload of either rewarded network: its "called" mark goes on before
// the request, so an answer that comes inside the request stands.
TEST(RewardedReloadTest, AnswerInsideTheReloadLeavesLoaded) {
    // Without fill at first, set-up leaves the status at Failed. Fill is then turned on for both
    // networks, so Loaded can only come from the reloads that follow.
    AdWorld world(allFill(NetworkConfig::never(adclients::CallbackThread::Caller)));
    world.sequence->admobrewarded->initialize("unit");
    ASSERT_EQ(ads::adAvailable::AdmobRewardLoaded.text(), RewardStatus::Failed);
    world.clients->admob().setConfig(NetworkConfig::always(adclients::CallbackThread::Caller));
    world.clients->audience().setConfig(NetworkConfig::always(adclients::CallbackThread::Caller));
    world.sequence->admobrewarded->Loadreward();
    world.sequence->fbRewarded->Loadreward();
    EXPECT_EQ(ads::adAvailable::AdmobRewardLoaded.text(), RewardStatus::Loaded);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Loaded);
}

TEST(AdmobRewardedTest, ClosingEarlyPaysNothingAndOpeningLoadsTheNext) {
    AdWorld world;
    RewardCounter& counter = addCounter(world);
    world.sequence->admobrewarded->initialize("unit");
    world.settle();
    ASSERT_TRUE(world.sequence->admobrewarded->ShowAdmob());
    // Delivers the opening of the video, and with it the load of the next one, while the first is
    // still on screen.
    world.settle();
    EXPECT_TRUE(world.clients->admobRewardedVideo().isLoaded()) << "the next video loaded";
    world.clients->screen().close();
    world.settle();
    EXPECT_EQ(counter.calls, 0);
    EXPECT_TRUE(world.game->log().contains("HandlerewardedClosed event received"));
}

// Compares the two ways to listen. A plain listener runs at once on the thread that raises the
// event, while one added with addOnMainThread is queued until the engine runs a frame.
TEST(CompletionEventTest, WorkerThreadRaiseReachesMainThreadListenersOnTheMainThread) {
    AdWorld world;
    RewardCounter& counter = addCounter(world);
    // Atomic because the plain listener runs on the clients' worker thread while the test reads
    // the value on its own.
    std::atomic<int> onRaisingThread = 0;
    auto direct = ads::AdsSequence::onRewardedVideoAdCompletedEvent.add([&onRaisingThread] {
        if (std::this_thread::get_id() != std::thread::id()) {
            ++onRaisingThread;
        }
    });
    world.sequence->unity->initialize("game");
    world.settle();
    ASSERT_TRUE(world.sequence->unity->ShowRewardedAd("rewardedVideo"));
    world.clients->screen().watchToEnd();
    // Only the clients are settled here. The fixture's own settle would also run a frame, and the
    // difference between the two listeners could no longer be seen.
    world.clients->settle();
    EXPECT_EQ(onRaisingThread, 1) << "plain listeners run where the event is raised";
    EXPECT_EQ(counter.calls, 0) << "main-thread listeners wait for the next frame";
    world.game->step();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.thread, std::this_thread::get_id());
    // The listener refers to a local variable and the event is static, so it has to be removed
    // before the test ends.
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.remove(direct);
}

// Closing a Unity video before its end counts as a skip, so no completion is raised.
TEST(CompletionEventTest, UnitySkipPaysNothing) {
    AdWorld world;
    RewardCounter& counter = addCounter(world);
    world.sequence->unity->initialize("game");
    world.settle();
    ASSERT_TRUE(world.sequence->unity->ShowRewardedAd("rewardedVideo"));
    world.clients->screen().close();
    world.settle();
    EXPECT_EQ(counter.calls, 0);
}

// The loaded flag belongs to the current ad object. The impression replaces that object, so the
// flag must fall back to false until the new object has an ad of its own.
TEST(AudienceInterstitialTest, ShowsOnlyWhatTheCurrentObjectHasLoaded) {
    AdWorld world;
    auto& fb = *world.sequence->fb;
    EXPECT_FALSE(fb.ShowInterstitial()) << "before any load it answers false and loads";
    world.settle();
    EXPECT_TRUE(fb.isLoaded);
    world.game->log().clear();
    // Turned off before the show, so the shown ad is the one already loaded and the object that
    // replaces it finds nothing.
    world.clients->audience().setConfig(NetworkConfig::never());
    ASSERT_TRUE(fb.ShowInterstitial());
    EXPECT_TRUE(world.game->log().contains("2"));
    world.settle();  // the impression disposes the shown object and loads a fresh one
    EXPECT_TRUE(world.game->log().contains("show"));
    EXPECT_FALSE(fb.isLoaded);
    world.clients->screen().close();
    // A flag left over from the shown object would give true here with an empty screen, and a walk
    // through the list would end on it.
    EXPECT_FALSE(fb.ShowInterstitial()) << "the fresh object has no ad: no false success";
    EXPECT_FALSE(world.clients->screen().showing().has_value());
}

// Closing the first ad also delivers the impression and the failed load of the next object.
// Audience Network is then set up but has no ad, and the walk must move on to Unity.
TEST(AudienceInterstitialTest, WalkGoesOnPastAnUnloadedAudienceObject) {
    AdWorld world;
    world.setUpAll();
    world.sequence->InspectorInterstitialAdsInit({"FACEBOOKINTERSTITIAL", "UNITYADS"}, 0);
    world.clients->audience().setConfig(NetworkConfig::never());
    world.sequence->ShowInterstitialAds(0);
    EXPECT_EQ(world.closeShown(), "Audience Network");
    // A second placement is used because its walk starts at the head. Placement 0 would go on with
    // Unity anyway and prove nothing.
    world.sequence->InspectorInterstitialAdsInit({"FACEBOOKINTERSTITIAL", "UNITYADS"}, 1);
    world.sequence->ShowInterstitialAds(1);
    EXPECT_EQ(world.closeShown(), "Unity Ads");
}

// Showing a video starts a fresh object while the shown one is still playing. The handlers of the
// shown one must live on until it ends, or the completion would be lost.
TEST(AudienceRewardedTest, ShownVideoStillPaysAfterTheFreshObjectStarts) {
    AdWorld world;
    RewardCounter& counter = addCounter(world);
    world.sequence->fbRewarded->initialize("placement");
    world.settle();
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Loaded);
    ASSERT_TRUE(world.sequence->fbRewarded->ShowReward());
    world.settle();
    world.clients->screen().watchToEnd();
    world.settle();
    EXPECT_EQ(counter.calls, 1);
}

// Loadreward works without initialize and then asks with an empty unit. It marks the status as
// called itself, and the failed answer does not change that mark.
TEST(AudienceRewardedTest, FailedReloadLeavesCalled) {
    AdWorld world(allFill(NetworkConfig::never()));
    world.sequence->fbRewarded->Loadreward();
    world.settle();
    EXPECT_EQ(world.sequence->fbRewarded->Unit_id, "");
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Called);
}

// The preload answer waits for the main thread, so the first show finds nothing and the one after
// settle succeeds. No new preload follows a show, so the last attempt fails and the count stays at
// 1.
TEST(AppLovinTest, OnePreloadAtSetUpAndNoneAfterAShow) {
    AdWorld world(allFill(NetworkConfig::always(adclients::CallbackThread::Main)));
    world.sequence->applovin->initialize("sdk-key");
    EXPECT_FALSE(world.sequence->applovin->ShowInterstitial()) << "the preload is not back yet";
    world.settle();
    ASSERT_TRUE(world.sequence->applovin->ShowInterstitial());
    world.closeShown();
    EXPECT_FALSE(world.sequence->applovin->ShowInterstitial());
    auto& client = world.clients->appLovin();
    EXPECT_EQ(client.preloadCount(), 1);
    EXPECT_EQ(client.sdkKey(), "sdk-key");
    EXPECT_TRUE(client.initialized());
    // Equals the name AdWorld gives the object that holds the sequencer.
    EXPECT_EQ(client.listenerName(), "AdsSequence");
}

// The periodic reload asks a network only while its status is "Failed".
struct ReloadCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* admobBefore;
    const char* fbBefore;
    bool unityReady;
    const char* admobAfter;
    const char* fbAfter;
    // Unity has no starting value among these fields, since the test sets it to Failed in each
    // case.
    const char* unityAfter;
};

class PeriodicReloadTest : public ::testing::TestWithParam<ReloadCase> {};

// AdMob and Audience Network go from Failed to Called because a load is requested. Unity is only
// checked for readiness: it becomes Loaded if a video is ready and otherwise stays at Failed. In
// "othersBusy" the statuses Called and Loaded are left as they are.
TEST_P(PeriodicReloadTest, StatusesAfterOneReload) {
    const ReloadCase& c = GetParam();
    // Answers come on the main thread, so nothing changes a status behind the test's back.
    AdWorld world(allFill(NetworkConfig::never(adclients::CallbackThread::Main)));
    world.sequence->admobrewarded->initialize("unit");
    // Unity's fill must be chosen before it is initialised, as the set-up starts its loads.
    world.clients->unity().setConfig(c.unityReady
                                         ? NetworkConfig::always(adclients::CallbackThread::Main)
                                         : NetworkConfig::never(adclients::CallbackThread::Main));
    world.sequence->unity->initialize("game");
    world.sequence->unity->ShowRewardedAd("rewardedVideo");  // sets Zone
    world.settle();
    world.sequence->InspectorRewardAdsInit(
        {"UNITYADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO", "FACEBOOKREWARDED", "VUNGLEREWARDED"}, 3);
    world.clients->screen().close();
    world.settle();
    // The starting values are written after the last settle, so no late answer from the set-up can
    // overwrite them. The checks follow the reload without a settle for the same reason: a
    // delivered answer could change Called.
    ads::adAvailable::AdmobRewardLoaded.set(c.admobBefore);
    ads::adAvailable::FbRewardLoaded.set(c.fbBefore);
    ads::adAvailable::UnityRewardLoaded.set(RewardStatus::Failed);
    world.sequence->LoadRewarded();
    EXPECT_EQ(ads::adAvailable::AdmobRewardLoaded.text(), c.admobAfter);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), c.fbAfter);
    EXPECT_EQ(ads::adAvailable::UnityRewardLoaded.text(), c.unityAfter);
    // Vungle is in the list as well, but the reload never changes its status.
    EXPECT_EQ(ads::adAvailable::VungleRewardLoaded.text(), RewardStatus::Failed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodicReloadTest,
    ::testing::Values(ReloadCase{"allFailed", RewardStatus::Failed, RewardStatus::Failed, false,
                                 RewardStatus::Called, RewardStatus::Called, RewardStatus::Failed},
                      ReloadCase{"unityReady", RewardStatus::Failed, RewardStatus::Failed, true,
                                 RewardStatus::Called, RewardStatus::Called, RewardStatus::Loaded},
                      ReloadCase{"othersBusy", RewardStatus::Called, RewardStatus::Loaded, false,
                                 RewardStatus::Called, RewardStatus::Loaded, RewardStatus::Failed}),
    [](const auto& p) { return std::string(p.param.name); });

// A new world starts with AdMob at Failed, so the reload does ask it. The adapter was never
// initialised and throws, and LoadRewarded lets the exception through to its caller.
TEST(PeriodicReloadTest, AdmobReloadBeforeSetUpFails) {
    AdWorld world;
    world.sequence->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    EXPECT_THROW(world.sequence->LoadRewarded(), std::logic_error);
}

}  // namespace
