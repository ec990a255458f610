/*
 * Runs the scene behaviours that connect buttons, timers and panels to the ad sequencer, frame by
 * frame against the sandbox clients. The rewarded-video statuses are static and shared by the
 * behaviours, so tests set them by hand, advance the engine and watch a button or a reload react.
 * Presses and panel changes travel through the sequencer to the clients, where the simulated
 * screen and the list of visible banners show the outcome. Client answers count only once they are
 * delivered, which is why settle stands between a request and its check.
 */
#include <gtest/gtest.h>

#include "ads/Ad.hpp"
#include "ads/DestroyNativeBanner.hpp"
#include "ads/LoadRewarded.hpp"
#include "ads/Promo_Image.hpp"
#include "ads/Rewarded_ad.hpp"
#include "ads/ShowNativeBanner.hpp"
#include "platform/engine/ui/Image.hpp"
#include "tests/ads/AdWorld.hpp"

namespace {

using ads::RewardStatus;
using testing_support::AdWorld;

// Several rows start the button in the state opposite to the expected one, so a behaviour that
// does nothing would fail them.
struct StatusCase {
    const char* unity;
    const char* admob;
    const char* fb;
    const char* vungle;
    bool startPressable;
    bool pressable;
};

class AdAvailableTest : public ::testing::TestWithParam<StatusCase> {};

// Loaded from Unity, AdMob or Audience Network makes the button pressable, and four failures make
// it unpressable. A called AdMob video does not keep it pressable. Vungle loaded alone, or Unity
// called alone, leaves the button as it was, so those rows expect the starting value back.
TEST_P(AdAvailableTest, ButtonFollowsTheStatuses) {
    const StatusCase& c = GetParam();
    AdWorld world;
    engine::Object& holder = world.game->createObject("WatchVideo");
    auto& button = holder.addComponent<engine::Button>();
    button.interactable = c.startPressable;
    holder.addComponent<ads::adAvailable>();
    // The statuses are set after the world exists, because building a world puts them back to
    // Failed.
    ads::adAvailable::UnityRewardLoaded.set(c.unity);
    ads::adAvailable::AdmobRewardLoaded.set(c.admob);
    ads::adAvailable::FbRewardLoaded.set(c.fb);
    ads::adAvailable::VungleRewardLoaded.set(c.vungle);
    world.game->step();
    EXPECT_EQ(button.interactable, c.pressable);
}

constexpr const char* F = RewardStatus::Failed;
constexpr const char* L = RewardStatus::Loaded;
constexpr const char* C = RewardStatus::Called;

INSTANTIATE_TEST_SUITE_P(
    Cases, AdAvailableTest,
    ::testing::Values(StatusCase{F, F, F, F, true, false}, StatusCase{F, C, F, F, true, false},
                      StatusCase{F, L, F, F, false, true}, StatusCase{L, F, F, F, false, true},
                      StatusCase{F, F, L, F, false, true}, StatusCase{F, F, F, L, true, true},
                      StatusCase{F, F, F, L, false, false}, StatusCase{C, F, F, F, true, true}));

// One status is set to Loaded before the world is built. The statuses outlive a world, so this
// shows that they are really reset and do not just hold their first value.
TEST(AdAvailableTest, EveryStatusStartsFailed) {
    ads::adAvailable::AdmobRewardLoaded.set(RewardStatus::Loaded);
    AdWorld world;
    for (auto* s : {&ads::adAvailable::UnityRewardLoaded, &ads::adAvailable::AdmobRewardLoaded,
                    &ads::adAvailable::FbRewardLoaded, &ads::adAvailable::VungleRewardLoaded}) {
        EXPECT_EQ(s->text(), RewardStatus::Failed);
    }
}

// Loads never fill and answer on the main thread, so the statuses change only where the test
// says so.
adclients::AdClients::Configs quietNetworks() {
    return testing_support::allFill(
        adclients::NetworkConfig::never(adclients::CallbackThread::Main));
}

TEST(LoadRewardedTest, FirstReloadAfterTenSecondsThenEveryFive) {
    AdWorld world(quietNetworks());
    world.sequence->InspectorRewardAdsInit({"FACEBOOKREWARDED"}, 3);
    // Without this flag the timer runs but asks no network, as the next test shows.
    ads::AdsSequence::Internet_Available = true;
    auto& reload = world.game->createObject("Reload").addComponent<ads::LoadRewarded>();
    world.game->runGameSeconds(9.5);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Failed);
    world.game->runGameSeconds(1.0);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Called);
    // A reload skips a network that is not at Failed, so the second request would not be visible
    // without putting the status back.
    ads::adAvailable::FbRewardLoaded.set(RewardStatus::Failed);
    world.game->runGameSeconds(4.5);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Failed);
    world.game->runGameSeconds(1.0);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Called);
    EXPECT_GT(reload.interval, 0.0f);
}

// The two conditions act differently. Without a network the countdown still runs and starts again,
// which leaves at most 5 seconds on it after 30, whereas a time scale of 0 stops the countdown
// itself.
TEST(LoadRewardedTest, WithoutNetworkOrWhilePausedNothingIsAsked) {
    AdWorld world(quietNetworks());
    world.sequence->InspectorRewardAdsInit({"FACEBOOKREWARDED"}, 3);
    auto& reload = world.game->createObject("Reload").addComponent<ads::LoadRewarded>();
    world.game->runGameSeconds(30.0);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Failed);
    EXPECT_LE(reload.interval, 5.0f);
    ads::AdsSequence::Internet_Available = true;
    world.game->time().setTimeScale(0.0);
    // A value between zero and the period makes even a small step of the countdown visible over
    // the 600 frames.
    reload.interval = 2.0f;
    world.game->runFrames(600);
    EXPECT_FLOAT_EQ(reload.interval, 2.0f);
    EXPECT_EQ(ads::adAvailable::FbRewardLoaded.text(), RewardStatus::Failed);
}

// Test mode replaces the unit of bannerView only, while bannerViewloading keeps the stored
// identifier. Three requests leave two banners visible, one in each of these views.
TEST(BannerTest, KindsAndUnitsFromTheStoredIdentifier) {
    AdWorld world(testing_support::allFill(), true);
    // Written after the sequencer's first frame, so the identifier must be read when a banner is
    // requested and not when the sequencer starts.
    world.game->prefs().setString("ID_2", "stored-banner");
    world.sequence->ShowBannerAds(0);
    world.sequence->ShowBannerAds(1);
    world.sequence->ShowBannerAds(2);
    world.settle();
    auto& banner = *world.sequence->admobBanner;
    EXPECT_EQ(banner.bannerView->adUnitId(), ads::AdmobBanner::kTestUnit);
    EXPECT_TRUE(world.game->log().contains("Admob banner Test_Ads"));
    EXPECT_EQ(banner.bannerView->size().width, 250);
    EXPECT_EQ(banner.bannerView->position().y, 250);
    EXPECT_EQ(banner.bannerViewloading->adUnitId(), "stored-banner") << "no test substitution";
    EXPECT_TRUE(banner.bannerViewloading->size().smart);
    EXPECT_EQ(world.clients->visibleBanners().size(), 2u);
    world.sequence->DestroyBannerAds();
    // Nothing is left to remove by now, and the repeated call has to cope with that.
    world.sequence->DestroyBannerAds();
    EXPECT_TRUE(world.clients->visibleBanners().empty());
    EXPECT_EQ(world.game->log().count("destroyed"), 2u);
}

// With no stored identifier and test mode off, the request still goes out, with an empty unit, and
// is not skipped.
TEST(BannerTest, NeverConfiguredDeviceRequestsTheEmptyUnit) {
    AdWorld world;
    world.sequence->ShowBannerAds(0);
    EXPECT_EQ(world.sequence->admobBanner->bannerView->adUnitId(), "");
}

// A scene with the sequencer, a popup with one cached game, and the trigger behaviours.
class TriggerTest : public ::testing::Test {
protected:
    // The popup image is assigned before the step, so Promo_Image has it from its first frame on.
    TriggerTest() {
        world.setUpAll();
        engine::Object& canvas = world.game->createObject("PromoCanvas");
        promo = &canvas.addComponent<ads::Promo_Image>();
        engine::Object& popup = world.game->createObject("PromoImage", &canvas);
        promo->promoImage = engine::refTo(&popup.addComponent<engine::Image>());
        world.game->step();
    }

    // The button is added before T, so it is already on the object when T is enabled.
    template <class T>
    T& onButton(const char* name) {
        engine::Object& o = world.game->createObject(name);
        o.addComponent<engine::Button>();
        return o.addComponent<T>();
    }

    AdWorld world;
    ads::Promo_Image* promo = nullptr;
};

// Each press must use its own list: argu sends the first to placement 2, and the second finds the
// list of placement 3. Disabling takes the listener off the button, so enabling again cannot stack
// a second one.
TEST_F(TriggerTest, ButtonsReachTheSequencerWhileEnabled) {
    world.sequence->InspectorInterstitialAdsInit({"UNITYADS"}, 2);
    world.sequence->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    auto& interstitial = onButton<ads::Ad>("Ad");
    interstitial.argu = 2;
    auto& rewarded = onButton<ads::Rewarded_ad>("Rewarded");
    auto* button = interstitial.object().getComponent<engine::Button>();
    ASSERT_TRUE(button->press());
    EXPECT_EQ(world.closeShown(), "Unity Ads");
    rewarded.object().getComponent<engine::Button>()->press();
    EXPECT_EQ(world.closeShown(), "AdMob");
    interstitial.setEnabled(false);
    EXPECT_EQ(button->listenerCount(), 0u);
}

// The image link names a file that does not exist, so the popup has nothing to show and the banner
// must appear without it. Hiding the panel takes the banner down again.
TEST_F(TriggerTest, NativeBannerPanelPairsPopupAndBanner) {
    promo->PromoLinks({"https://store.example/a"}, {"file:///nowhere/a.png"});
    engine::Object& panel = world.game->createObject("Panel");
    // ShowNativeBanner acts when its object becomes active. The panel is off while BanerArgue is
    // set, otherwise the banner would be requested with the default value.
    panel.setActive(false);
    auto& native = panel.addComponent<ads::ShowNativeBanner>();
    native.BanerArgue = 1;
    panel.setActive(true);
    world.settle();
    EXPECT_EQ(world.clients->visibleBanners().size(), 1u) << "no image yet: only the banner";
    panel.setActive(false);
    EXPECT_TRUE(world.clients->visibleBanners().empty());
}

TEST_F(TriggerTest, CloseButtonRemovesBannersAndHidesThePopup) {
    world.sequence->ShowBannerAds(0);
    world.settle();
    // Switched on by hand, so that the popup being hidden at the end is the work of the button.
    promo->promoImage->object().setActive(true);
    onButton<ads::DestroyNativeBanner>("Close").object().getComponent<engine::Button>()->press();
    EXPECT_TRUE(world.clients->visibleBanners().empty());
    EXPECT_FALSE(promo->promoImage->object().activeSelf());
    EXPECT_EQ(world.game->log().count("destroyed"), 2u);
}

// The newcomer removes its whole object and not only the component, and the placement list given
// to the first sequencer stays as it was.
TEST(SequencerLifeTest, SecondSequencerRemovesItselfAndLeavesTheFirst) {
    AdWorld world;
    world.sequence->InspectorInterstitialAdsInit({"UNITYADS"}, 0);
    auto& second = world.game->createObject("AdsSequence2").addComponent<ads::AdsSequence>();
    // The second sequencer is destroyed in this frame, so the reference to it must not be used
    // afterwards.
    world.game->step();
    EXPECT_EQ(ads::AdsSequence::instance.get(), world.sequence);
    EXPECT_EQ(world.game->find("AdsSequence2"), nullptr);
    EXPECT_EQ(world.sequence->scenesArray[0].interstialScene.interstitialAndVideoDetails.size(),
              1u);
    (void)second;
    // The new scene creates nothing, so a sequencer found after the load can only be the one
    // carried over.
    world.game->registerScene("Empty", [](engine::Engine&) {});
    world.game->loadSceneNow("Empty");
    EXPECT_EQ(ads::AdsSequence::instance.get(), world.sequence) << "it survives scene loads";
}

}  // namespace
