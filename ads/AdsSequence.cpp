/*
 * Holds the network lists of the placements and turns interstitial and rewarded requests into
 * tries on the adapters until one answers true. The list initialisers fill scenesArray; AdsIdsInit
 * or AdsIdsInit_withoutNet fills AdIdList and sets the adapters up. Adapters are made in onStart,
 * so set-up before that throws as soon as it meets an identifier that is not empty. Interstitial
 * requests rotate through their list with the cursors sceneNumb and Sub_scene, while rewarded
 * requests start at the head. ShowInterstitialAds swallows failures of its walk; rewarded and
 * set-up failures reach the caller.
 */
#include "ads/AdsSequence.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "ads/AdPrefKeys.hpp"
#include "ads/AdmobBanner.hpp"
#include "ads/AdmobInit.hpp"
#include "ads/AdmobrewardedInit.hpp"
#include "ads/ApplovinInit.hpp"
#include "ads/ChartboostInit.hpp"
#include "ads/FacebookInit.hpp"
#include "ads/FacebookReward.hpp"
#include "ads/NetworkLists.hpp"
#include "ads/PromoSafety.hpp"
#include "ads/Promo_Image.hpp"
#include "ads/UnityInit.hpp"
#include "ads/VungleRewarded_Ads.hpp"
#include "ads/Vungle_Ads.hpp"
#include "ads/adAvailable.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Engine.hpp"

namespace ads {
namespace {

constexpr std::size_t kCursorSlots = 10;
// The highest slot in kSlotFields is 16, so a vector needs 17 entries for AdsIdsInit to index it
// within bounds.
constexpr std::size_t kMinimumIdSlots = 17;
constexpr int kFallbackInterstitialEntries = 4;
constexpr int kMenuBanner = 0;
constexpr int kLoadingBanner = 1;

// Identifier slots and the AdNetworkIDs fields they fill; slots 9, 10 and 17-19 are only stored.
const std::array<std::pair<int, std::string AdNetworkIDs::*>, 15> kSlotFields{{
    {0, &AdNetworkIDs::AdmobInterstitialAdUnitID},
    {1, &AdNetworkIDs::AdmobRewardedVideoAdUnitID},
    {2, &AdNetworkIDs::AdmobBannerAdUnitID},
    {3, &AdNetworkIDs::AdmobNativeAdUnitID},
    {4, &AdNetworkIDs::ApplovinID},
    {5, &AdNetworkIDs::UnityadsAppID},
    {6, &AdNetworkIDs::StartappApplicationId},
    {7, &AdNetworkIDs::FacebookInterstitialUnitId},
    {8, &AdNetworkIDs::FacebookRewardedUnitId},
    {11, &AdNetworkIDs::ChartboostAppID},
    {12, &AdNetworkIDs::ChartboostAppSignature},
    {13, &AdNetworkIDs::VungleID},
    {14, &AdNetworkIDs::VunglePlacementId},
    {15, &AdNetworkIDs::AdmobAppID},
    {16, &AdNetworkIDs::VungleRewardedId},
}};

// Turns use of an adapter before onStart into an exception instead of a null dereference.
template <class T>
T& required(const std::unique_ptr<T>& adapter) {
    if (!adapter) {
        throw std::logic_error("the sequencer's adapters are made at its first frame");
    }
    return *adapter;
}

// The first call creates the clients and registers them as a service; later calls find that same
// object, so the adapters and the screen counter work on one set of clients.
adclients::AdClients& adClientsOf(engine::Engine& engine) {
    if (auto* clients = engine.services().find<adclients::AdClients>()) {
        return *clients;
    }
    return engine.services().provide(std::make_shared<adclients::AdClients>(
        engine.mainThread(), adclients::AdClients::configsFromSettings(engine.settings())));
}

}  // namespace

AdsSequence::AdsSequence() = default;
// Defined here, where the adapter headers are included, because deleting through a unique_ptr
// needs the complete type.
AdsSequence::~AdsSequence() = default;

void AdsSequence::onCreate() {
    // The first sequencer becomes the shared instance and survives scene loads. One created while
    // it exists is removed, yet still runs on to size its own tables below.
    if (!instance) {
        instance = engine::refTo(this);
        engine().keepAcrossLoads(object());
        // A new run of the game in this process: nothing is known about the network yet.
        Internet_Available = false;
        adAvailable::resetStatuses();
    } else if (instance.get() != this) {
        engine().remove(object());
    }
    scenesArray.assign(kPlacements, AdScene{});
    sceneNumb.assign(kCursorSlots, 0);
    Sub_scene.assign(kCursorSlots, 0);
}

void AdsSequence::onStart() {
    createAdapters();
    // No placement is numbered -1, so the first request for a placement starts at the head of its
    // list. With the zeros from onCreate, placement 0 would look already visited and begin at
    // entry 1.
    sceneNumb.assign(sceneNumb.size(), -1);
    Sub_scene.assign(sceneNumb.size(), -1);
    engine().log().info("Start");
}

void AdsSequence::onDestroy() {
    // No client callback may reach an adapter while it is taken apart.
    for (NetworkAdapter* adapter : std::initializer_list<NetworkAdapter*>{
             admobBanner.get(), admob.get(), unity.get(), applovin.get(), fb.get(),
             fbRewarded.get(), admobrewarded.get()}) {
        // The pointers are still null when the object goes away before its first frame.
        if (adapter != nullptr) {
            adapter->stopCallbacks();
        }
    }
}

void AdsSequence::createAdapters() {
    AdapterContext context{adClientsOf(engine()), engine().log(), object().name()};
    admobBanner = std::make_unique<AdmobBanner>(context);
    admob = std::make_unique<AdmobInit>(context);
    unity = std::make_unique<UnityInit>(context);
    applovin = std::make_unique<ApplovinInit>(context);
    fb = std::make_unique<FacebookInit>(context);
    fbRewarded = std::make_unique<FacebookReward>(context);
    admobrewarded = std::make_unique<AdmobrewardedInit>(context);
    CBinit = std::make_unique<ChartboostInit>();
    vungle_init = std::make_unique<Vungle_Ads>();
    vungle_reward = std::make_unique<VungleRewarded_Ads>();
}

AdScene& AdsSequence::placement(int index) {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= scenesArray.size()) {
        throw std::out_of_range("no ad placement " + std::to_string(index));
    }
    return scenesArray[static_cast<std::size_t>(index)];
}

// --- walks ---------------------------------------------------------------------------------------

void AdsSequence::ShowInterstitialAds(int S_no) {
    // An adapter's "shown" only says it asked; the screen tells whether an ad came up.
    const adclients::AdScreen& screen = adClientsOf(engine()).screen();
    // Taken before the walk, since an increase is the evidence that an ad appeared. An ad that
    // comes up after this method has returned is not counted.
    const std::uint64_t before = screen.presented(adclients::AdKind::Interstitial);
    // Any failure ends the request quietly; what it wrote so far stays.
    try {
        // A bad placement number throws in here before any adapter is asked.
        interstitialWalk(S_no);
    } catch (const std::exception&) {
    }
    if (screen.presented(adclients::AdKind::Interstitial) > before) {
        ++interstitialsShown[S_no];
    }
}

void AdsSequence::interstitialWalk(int p) {
    // The walk uses a copy, so a new configuration that replaces the list meanwhile cannot
    // invalidate it. An empty list ends the request without a try.
    const std::vector<MyInterstitialAdsMediation> list =
        placement(p).interstialScene.interstitialAndVideoDetails;
    const int n = static_cast<int>(list.size());
    auto slot = static_cast<std::size_t>(p);
    // Allows one jump to the stored position per request; after it the walk simply moves forward.
    SneAssign = true;
    int i = 0;
    while (i < n) {
        run = false;
        // With three entries and the last stop at 1, the next request starts at 2; after a stop at
        // 2 it starts at 0. On a placement's first request the branch is taken in the second pass
        // instead, where Sub_scene goes from 0 to 1 and so agrees with i.
        if (sceneNumb.at(slot) == p && SneAssign) {
            // A later request starts one past where the previous one stopped.
            Sub_scene[slot] = Sub_scene[slot] + 1 >= n ? 0 : Sub_scene[slot] + 1;
            i = Sub_scene[slot];
            k = list[static_cast<std::size_t>(i)];
            SneAssign = false;
            engine().log().info("False");
        } else {
            k = list[static_cast<std::size_t>(i)];
        }
        // The position is stored before the attempt. If the adapter throws, the next request
        // therefore starts after that network instead of running into it again.
        sceneNumb[slot] = p;
        Sub_scene[slot] = i;
        run = attemptInterstitial(k);
        if (run) {
            return;
        }
        ++i;
    }
}

// False sends the walk on to the next entry, whereas an exception ends the whole request. AdMob,
// for example, throws when it has had no identifier yet, and the entries after it are not tried
// this time.
bool AdsSequence::attemptInterstitial(MyInterstitialAdsMediation network) {
    switch (network) {
        case MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL:
            return required(fb).ShowInterstitial();
        case MyInterstitialAdsMediation::UNITYADS:
            return required(unity).Show();
        case MyInterstitialAdsMediation::ADMOBINTERSTITIAL:
            engine().log().info("3");
            return required(admob).ShowAdmob();
        case MyInterstitialAdsMediation::APPLOVININTERSTITIAL:
            return required(applovin).ShowInterstitial();
        case MyInterstitialAdsMediation::VUNGLEINTERSTITIAL:
            engine().log().info("5");
            return false;
        case MyInterstitialAdsMediation::CHARTBOOST:
        case MyInterstitialAdsMediation::EMPTY:
            return false;
    }
    return false;
}

void AdsSequence::ShowRewardedAds(int i) {
    // There is no cursor here: the first network in the list gets the first chance at each
    // request, and later ones serve as fallbacks. A bad placement number or an adapter that throws
    // is passed on to the caller.
    const std::vector<MyRewardedVideoAdsMediation> list =
        placement(i).rewardedScene.RewardedVideoDetails;
    for (MyRewardedVideoAdsMediation network : list) {
        runRewarded = false;
        runRewarded = attemptRewarded(network);
        if (runRewarded) {
            return;
        }
    }
}

bool AdsSequence::attemptRewarded(MyRewardedVideoAdsMediation network) {
    switch (network) {
        case MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO:
            return required(unity).ShowRewardedAd(kUnityRewardedZone);
        case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO:
            return required(admobrewarded).ShowAdmob();
        case MyRewardedVideoAdsMediation::FACEBOOKREWARDED:
            return required(fbRewarded).ShowReward();
        case MyRewardedVideoAdsMediation::VUNGLEREWARDED:
        case MyRewardedVideoAdsMediation::EMPTY:
            return false;
    }
    return false;  // values 4 and 5 have no network
}

void AdsSequence::LoadRewarded() {
    const std::vector<MyRewardedVideoAdsMediation> list =
        placement(kRewardedPlacement).rewardedScene.RewardedVideoDetails;
    // Reloads just the networks whose last load failed. A status of Called means a request is
    // still out and Loaded means a video is waiting, so both are left alone.
    for (MyRewardedVideoAdsMediation network : list) {
        if (network == MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO &&
            adAvailable::UnityRewardLoaded == RewardStatus::Failed) {
            required(unity).Loadreward();
        } else if (network == MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO &&
                   adAvailable::AdmobRewardLoaded == RewardStatus::Failed) {
            required(admobrewarded).Loadreward();
        } else if (network == MyRewardedVideoAdsMediation::FACEBOOKREWARDED &&
                   adAvailable::FbRewardLoaded == RewardStatus::Failed) {
            required(fbRewarded).Loadreward();
        }
    }
}

// --- banners, native, event ----------------------------------------------------------------------

void AdsSequence::ShowBannerAds(int i) {
    if (!admobBanner || (i != kMenuBanner && i != kLoadingBanner)) {
        return;  // no banner adapter before the first frame; other kinds show nothing
    }
    // Slot 2 is the banner unit. It is read from the stored key ID_2 and not from AdIdList, so a
    // value kept from an earlier run can serve before this run is configured.
    std::string unit = engine().prefs().getString(keys::numbered(keys::AdIdPrefix, 2));
    if (i == kMenuBanner) {
        engine().log().info(clippedForLog(unit));
        admobBanner->RequestBanner(unit);
    } else {
        admobBanner->RequestBannerLoding(unit);
    }
}

void AdsSequence::DestroyBannerAds() {
    if (admobBanner) {
        admobBanner->DestroyBanner();
    }
}

void AdsSequence::NativeDestroy() {
    // The popup and the banners are separate, so a failure to close the popup must not keep the
    // banners on screen.
    try {
        Promo_Image::ins->destroyPopUp();
    } catch (const std::exception&) {
    }
    if (instance) {
        instance->DestroyBannerAds();
    }
}

void AdsSequence::ShowNativeAds(int /*i*/) {}

bool AdsSequence::IsRewardedVideoAvailable(int /*index*/) {
    return false;
}

void AdsSequence::onRewardedVideoAdCompleted() {
    onRewardedVideoAdCompletedEvent.raise();
}

// --- configuration -------------------------------------------------------------------------------

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index) {
    // The list is replaced but the placement's cursor stays. That is harmless with a shorter list,
    // because the walk returns to entry 0 when Sub_scene + 1 reaches the new size.
    placement(index).interstialScene.interstitialAndVideoDetails = interstitialList(adsName);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index) {
    placement(index).rewardedScene.RewardedVideoDetails = rewardedList(adsName);
}

void AdsSequence::InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index) {
    placement(index).nativeAdScene.NativeDetails = nativeList(adsName);
}

void AdsSequence::AdsIdsInit(const std::vector<std::string>& id) {
    // Checked before anything is changed, so a short vector leaves AdIdList, the stored
    // identifiers and the adapters as they were.
    if (id.size() < kMinimumIdSlots) {
        throw std::invalid_argument("an identifier vector has at least 17 slots");
    }
    for (const auto& [slot, field] : kSlotFields) {
        // Empty values are copied too, so an identifier that is empty in the new vector clears the
        // field and setUpAdapters passes that network over.
        AdIdList.*field = id[static_cast<std::size_t>(slot)];
    }
    // All slots in one commit, so a configuration is stored whole; the commit is made off the
    // frame, and the next ad file would bring the identifiers again were it lost.
    std::vector<engine::Preferences::Entry> slots;
    slots.reserve(id.size());
    for (std::size_t n = 0; n < id.size(); ++n) {
        // A vector of 20 slots is stored as ID_0 to ID_19, the keys that AdsIdsInit_withoutNet and
        // ShowBannerAds read back.
        slots.push_back({keys::numbered(keys::AdIdPrefix, static_cast<int>(n)), id[n]});
    }
    engine().prefs().setAllInBackground(std::move(slots));
    setUpAdapters();
}

// Runs again with each configuration. An empty identifier skips its network, so that adapter need
// not even exist. An exception from one adapter leaves those after it in this order without
// set-up.
void AdsSequence::setUpAdapters() {
    if (!AdIdList.AdmobInterstitialAdUnitID.empty()) {
        // A repeated set-up replaces the AdMob interstitial with a new one, which has to load
        // before it can show.
        required(admob).RequestInterstitial(AdIdList.AdmobInterstitialAdUnitID);
    }
    if (!AdIdList.AdmobRewardedVideoAdUnitID.empty()) {
        required(admobrewarded).initialize(AdIdList.AdmobRewardedVideoAdUnitID);
    }
    if (!AdIdList.UnityadsAppID.empty()) {
        required(unity).initialize(AdIdList.UnityadsAppID);
    }
    if (!AdIdList.ApplovinID.empty()) {
        required(applovin).initialize(AdIdList.ApplovinID);
    }
    if (!AdIdList.FacebookInterstitialUnitId.empty()) {
        required(fb).Init_Fb(AdIdList.FacebookInterstitialUnitId);
    }
    if (!AdIdList.FacebookRewardedUnitId.empty()) {
        required(fbRewarded).initialize(AdIdList.FacebookRewardedUnitId);
    }
}

void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
    for (AdScene& scene : scenesArray) {
        std::vector<MyInterstitialAdsMediation> list;
        // The four draws are independent, so a list may name one network twice and leave another
        // out. Each placement gets its own draws.
        for (int e = 0; e < kFallbackInterstitialEntries; ++e) {
            // FACEBOOKINTERSTITIAL to CHARTBOOST; Vungle is never drawn.
            auto drawn = static_cast<MyInterstitialAdsMediation>(engine().random().range(0, 5));
            engine().log().info(memberName(drawn));
            list.push_back(drawn);
        }
        scene.interstialScene.interstitialAndVideoDetails = std::move(list);
    }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
    // The order is the order of trying: Unity first, then AdMob, then Facebook. The Vungle entry
    // answers false in attemptRewarded.
    placement(kRewardedPlacement).rewardedScene.RewardedVideoDetails = {
        MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO,
        MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO,
        MyRewardedVideoAdsMediation::FACEBOOKREWARDED,
        MyRewardedVideoAdsMediation::VUNGLEREWARDED,
    };
}

void AdsSequence::InspectorNativeAdsInit_Withoutnet() {
    placement(kRewardedPlacement).nativeAdScene.NativeDetails = {
        MyNativeAdsMediation::FacebookNative,
        MyNativeAdsMediation::AdmobNative,
    };
}

// Restores the mapped fields from what AdsIdsInit stored and writes nothing back. Set-up follows
// the loop because it reads the fields filled there.
void AdsSequence::AdsIdsInit_withoutNet() {
    for (const auto& [slot, field] : kSlotFields) {
        AdIdList.*field = engine().prefs().getString(keys::numbered(keys::AdIdPrefix, slot));
    }
    setUpAdapters();
}

}  // namespace ads
