#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkIDs.hpp"
#include "ads/AdScene.hpp"
#include "ads/AdsEnums.hpp"
#include "ads/RewardedCompletionEvent.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace ads {

class AdmobBanner;
class AdmobInit;
class AdmobrewardedInit;
class ApplovinInit;
class ChartboostInit;
class FacebookInit;
class FacebookReward;
class UnityInit;
class VungleRewarded_Ads;
class Vungle_Ads;

// The single, process-wide ad sequencer: per placement (0..4) it walks the configured network
// lists for interstitials and rewarded videos, shows and removes the AdMob banners and raises the
// rewarded-completion event. Until the ad file has been applied every request does nothing.
class AdsSequence : public engine::Behaviour {
public:
    static constexpr int kPlacements = 5;
    static constexpr int kRewardedPlacement = 3;
    static constexpr const char* kUnityRewardedZone = "rewardedVideo";

    AdsSequence();
    ~AdsSequence() override;

    // The single sequencer; empty until the first one is created.
    static inline engine::Ref<AdsSequence> instance;
    static inline RewardedCompletionEvent onRewardedVideoAdCompletedEvent;
    static inline bool Internet_Available = false;

    // Scene values.
    bool Test_Ads = false;
    AdNetworkIDs AdIdList;

    std::vector<AdScene> scenesArray;
    bool run = false;
    bool runRewarded = false;
    std::vector<int> sceneNumb;
    std::vector<int> Sub_scene;
    std::unique_ptr<AdmobInit> admob;
    std::unique_ptr<AdmobrewardedInit> admobrewarded;
    std::unique_ptr<UnityInit> unity;
    std::unique_ptr<ApplovinInit> applovin;
    std::unique_ptr<FacebookInit> fb;
    std::unique_ptr<AdmobBanner> admobBanner;
    std::unique_ptr<ChartboostInit> CBinit;
    std::unique_ptr<Vungle_Ads> vungle_init;
    std::unique_ptr<VungleRewarded_Ads> vungle_reward;
    std::unique_ptr<FacebookReward> fbRewarded;
    bool SneAssign = false;
    MyInterstitialAdsMediation k = MyInterstitialAdsMediation::EMPTY;
    // Interstitials that a request put on screen, per placement number, over this run.
    std::map<int, int> interstitialsShown;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void ShowInterstitialAds(int S_no);
    // An adapter that cannot make its attempt, or a placement outside 0..4, throws to the caller.
    void ShowRewardedAds(int i);
    void LoadRewarded();
    void ShowBannerAds(int i);
    void DestroyBannerAds();
    void NativeDestroy();
    void ShowNativeAds(int i);
    bool IsRewardedVideoAvailable(int index);
    void onRewardedVideoAdCompleted();

    // Configuration, from the ad-file reader.
    void InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index);
    void InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index);
    void InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index);
    void AdsIdsInit(const std::vector<std::string>& id);
    void InspectorInterstitialAdsInit_Withoutnet();
    void InspectorRewardAdsInit_Withoutnet();
    void InspectorNativeAdsInit_Withoutnet();
    void AdsIdsInit_withoutNet();

private:
    void createAdapters();
    void interstitialWalk(int p);
    bool attemptInterstitial(MyInterstitialAdsMediation network);
    bool attemptRewarded(MyRewardedVideoAdsMediation network);
    void setUpAdapters();
    AdScene& placement(int index);
};

}  // namespace ads
