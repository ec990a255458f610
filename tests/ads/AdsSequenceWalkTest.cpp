/*
 * Follows the sequencer as it walks a placement's list of networks until one of them shows an ad.
 * Each test stores lists, makes chosen networks ready, requests an ad and reads the network from
 * the simulated screen; closeShown also clears that screen for the next request. Interstitial
 * placements each remember their position between requests, so the order of calls within a test
 * matters, whereas rewarded requests start at the head of the list. Sub_scene holds the position
 * in the list, and sceneNumb stays at -1 until a configured placement is requested.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/ads/AdWorld.hpp"

namespace {

using adclients::NetworkConfig;
using ads::MyInterstitialAdsMediation;
using testing_support::AdWorld;

// These texts have to equal the network names the sandbox clients report for the ad on screen.
constexpr const char* kAdmob = "AdMob";
constexpr const char* kUnity = "Unity Ads";
constexpr const char* kAudience = "Audience Network";

// One interstitial request of a placement: what is made ready first, which network ends up on
// screen ("" for none) and where the placement's cursor stands afterwards.
struct Request {
    // May be empty when a request needs no preparation.
    std::function<void(AdWorld&)> prepare;
    const char* shown;
    int cursorAfter;
};

// The rows depend on each other, since the cursor and the loaded ads carry over from one request
// to the next. A row cannot be moved or removed without working out the later ones again.
void runRequests(AdWorld& world, int placement, const std::vector<Request>& requests) {
    for (std::size_t r = 0; r < requests.size(); ++r) {
        // Calling an empty std::function would throw.
        if (requests[r].prepare) {
            requests[r].prepare(world);
            world.settle();
        }
        world.sequence->ShowInterstitialAds(placement);
        world.settle();
        EXPECT_EQ(world.closeShown(), requests[r].shown) << "request " << r + 1;
        EXPECT_EQ(world.sequence->Sub_scene[static_cast<std::size_t>(placement)],
                  requests[r].cursorAfter)
            << "request " << r + 1;
    }
}

// Only AdMob fills at first; Unity Ads is not initialised and Audience Network finds nothing.
adclients::AdClients::Configs admobOnly() {
    auto configs = testing_support::allFill();
    configs.audience = NetworkConfig::never();
    return configs;
}

TEST(InterstitialWalkTest, FiveRequestsOfThePublishedExample) {
    AdWorld world(admobOnly());
    world.sequence->InspectorInterstitialAdsInit(
        {"UNITYADS", "ADMOBINTERSTITIAL", "FACEBOOKINTERSTITIAL"}, 1);
    world.sequence->admob->RequestInterstitial("admob-unit");
    world.sequence->fb->Init_Fb("fb-unit");
    world.settle();
    // The earlier Audience Network load found nothing, so changing the fill is not enough: the
    // adapter must be set up again to start a new load, and the fill must be changed before that.
    auto everyoneReady = [](AdWorld& w) {
        w.clients->audience().setConfig(NetworkConfig::always());
        w.sequence->fb->Init_Fb("fb-unit");
        w.sequence->unity->initialize("unity-game");
    };
    // The list positions are Unity 0, AdMob 1 and Audience Network 2. Request 1 fails at 0 and
    // shows at 1. Request 2 goes on at 2, fails, and ends there because a walk does not wrap
    // around. Request 3 starts over at 0 and shows at 1. With all three ready, request 4 shows at
    // 2 and request 5 wraps to 0.
    runRequests(world, 1,
                {
                    {nullptr, kAdmob, 1},
                    {nullptr, "", 2},
                    {nullptr, kAdmob, 1},
                    {everyoneReady, kAudience, 2},
                    {nullptr, kUnity, 0},
                });
}

// The walk makes three attempts: Unity is not initialised, Chartboost never shows and AdMob does.
// Only the second attempt writes "False".
TEST(InterstitialWalkTest, FirstRequestLogsFalseOnceAtItsSecondAttempt) {
    AdWorld world(admobOnly());
    world.sequence->InspectorInterstitialAdsInit({"UNITYADS", "CHARTBOOST", "ADMOBINTERSTITIAL"},
                                                 0);
    world.sequence->admob->RequestInterstitial("admob-unit");
    world.settle();
    // Set-up writes to the same log, and its lines must not enter the counts below.
    world.game->log().clear();
    world.sequence->ShowInterstitialAds(0);
    EXPECT_EQ(world.game->log().count("False"), 1u);
    EXPECT_EQ(world.game->log().count("3"), 1u) << "AdMob was tried once";
    EXPECT_EQ(world.closeShown(), kAdmob);
}

TEST(InterstitialWalkTest, EachPlacementKeepsItsOwnCursor) {
    AdWorld world;
    world.setUpAll();
    for (int p : {1, 2}) {
        world.sequence->InspectorInterstitialAdsInit({"UNITYADS", "ADMOBINTERSTITIAL"}, p);
    }
    // Placement 1 goes through positions 0, 1 and, after wrapping, 0 again. Placement 2 goes
    // through 0 and 1 in between. A shared cursor would give AdMob at the second request.
    const std::vector<std::pair<int, const char*>> interleaved{
        {1, kUnity}, {2, kUnity}, {1, kAdmob}, {1, kUnity}, {2, kAdmob}};
    for (const auto& [placement, expected] : interleaved) {
        world.sequence->ShowInterstitialAds(placement);
        EXPECT_EQ(world.closeShown(), expected) << "placement " << placement;
    }
    EXPECT_EQ(world.sequence->Sub_scene[1], 0);
    EXPECT_EQ(world.sequence->Sub_scene[2], 1);
    EXPECT_EQ(world.sequence->sceneNumb[0], -1) << "an untouched placement keeps its cursor";
}

// An adapter that was never set up ends the walk, unlike one that merely has no ad, which lets the
// walk go on. The cursor stays on the failed entry 0, so the next request starts at 1 and reaches
// Unity.
TEST(InterstitialWalkTest, AdapterNeverSetUpEndsTheRequestAtOnce) {
    AdWorld world;
    world.sequence->unity->initialize("unity-game");
    world.settle();
    world.sequence->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", "UNITYADS"}, 2);
    world.sequence->ShowInterstitialAds(2);
    EXPECT_EQ(world.closeShown(), "") << "Unity Ads is not tried after the AdMob failure";
    EXPECT_EQ(world.sequence->Sub_scene[2], 0);
    world.sequence->ShowInterstitialAds(2);
    EXPECT_EQ(world.closeShown(), kUnity);
    EXPECT_EQ(world.sequence->Sub_scene[2], 1);
}

// Requests for an empty list or for a placement outside the range return quietly. If one of them
// moved the cursor, placement 1 would later skip the first network of its list.
TEST(InterstitialWalkTest, UnconfiguredOrUnknownPlacementsShowNothingAndMoveNoCursor) {
    AdWorld world;
    world.setUpAll();
    world.sequence->ShowInterstitialAds(1);
    world.sequence->ShowInterstitialAds(7);
    world.sequence->ShowInterstitialAds(-1);
    EXPECT_EQ(world.closeShown(), "");
    EXPECT_EQ(world.sequence->sceneNumb[1], -1);
    world.sequence->InspectorInterstitialAdsInit({"UNITYADS", "ADMOBINTERSTITIAL"}, 1);
    world.sequence->ShowInterstitialAds(1);
    EXPECT_EQ(world.closeShown(), kUnity) << "the first configured request starts at 0";
}

// The walk passes through the whole list, and each of the two Vungle entries writes "5" once.
TEST(InterstitialWalkTest, ChartboostAndVungleEntriesNeverShow) {
    AdWorld world;
    world.setUpAll();
    world.sequence->InspectorInterstitialAdsInit(
        {"CHARTBOOST", "VUNGLEINTERSTITIAL", "VUNGLEINTERSTITIAL"}, 4);
    world.game->log().clear();
    world.sequence->ShowInterstitialAds(4);
    EXPECT_EQ(world.closeShown(), "");
    EXPECT_EQ(world.game->log().count("5"), 2u);
}

// The first walk ends at position 2 of three. The next position would be 3, which is past the end
// of the one-entry list, so the request starts at 0.
TEST(InterstitialWalkTest, ShorterReplacementListWrapsTheCursor) {
    AdWorld world;
    world.setUpAll();
    world.sequence->InspectorInterstitialAdsInit({"CHARTBOOST", "CHARTBOOST", "UNITYADS"}, 0);
    world.sequence->ShowInterstitialAds(0);
    EXPECT_EQ(world.closeShown(), kUnity);
    world.sequence->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, 0);
    world.sequence->ShowInterstitialAds(0);
    EXPECT_EQ(world.closeShown(), kAdmob);
    EXPECT_EQ(world.sequence->Sub_scene[0], 0);
}

// No cursor is kept for rewarded ads. Unity has an ad ready each time, so AdMob in second place
// never gets a turn.
TEST(RewardedWalkTest, AlwaysStartsAtTheHead) {
    AdWorld world;
    world.setUpAll();
    world.sequence->InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO"}, 3);
    for (int r = 0; r < 3; ++r) {
        world.sequence->ShowRewardedAds(3);
        EXPECT_EQ(world.closeShown(), kUnity) << "request " << r + 1;
    }
}

// The first three entries neither show anything nor stop the walk, so the fourth one is reached
// within the same request.
TEST(RewardedWalkTest, VungleAndMemberlessValuesArePassedOver) {
    AdWorld world;
    world.setUpAll();
    world.sequence->InspectorRewardAdsInit({"VUNGLEREWARDED", "4", "5", "FACEBOOKREWARDED"}, 3);
    world.sequence->ShowRewardedAds(3);
    EXPECT_EQ(world.closeShown(), kAudience);
}

// Rewarded requests throw where interstitial ones return quietly: an AdMob adapter without set-up
// gives a logic_error, and a placement outside the range gives out_of_range.
TEST(RewardedWalkTest, FailuresReachTheCaller) {
    AdWorld world;
    world.sequence->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO", "UNITYADSREWARDEDVIDEO"}, 3);
    EXPECT_THROW(world.sequence->ShowRewardedAds(3), std::logic_error)
        << "the AdMob rewarded adapter was never set up";
    EXPECT_THROW(world.sequence->ShowRewardedAds(5), std::out_of_range);
}

// An empty list is not an error here, unlike a placement outside the range.
TEST(RewardedWalkTest, NothingConfiguredShowsNothing) {
    AdWorld world;
    world.setUpAll();
    world.sequence->ShowRewardedAds(3);
    EXPECT_EQ(world.closeShown(), "");
    EXPECT_FALSE(world.sequence->IsRewardedVideoAvailable(3));
}

}  // namespace
