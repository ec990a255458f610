#pragma once

#include "ads/RewardedCompletionEvent.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace ads {

// The single, process-wide ad sequencer: per placement (0..4) it walks the configured network
// lists for interstitials and rewarded videos, shows and removes the AdMob banners and raises the
// rewarded-completion event. Until the ad file has been applied every request does nothing.
class AdsSequence : public engine::Behaviour {
public:
    // The single sequencer; empty until the first one is created.
    static inline engine::Ref<AdsSequence> instance;
    static inline RewardedCompletionEvent onRewardedVideoAdCompletedEvent;
    static inline bool Internet_Available = false;

    void ShowInterstitialAds(int S_no);
    void ShowRewardedAds(int i);
    void LoadRewarded();
    void ShowBannerAds(int i);
    void DestroyBannerAds();
    void NativeDestroy();
    void ShowNativeAds(int i);
    bool IsRewardedVideoAvailable(int index);
    void onRewardedVideoAdCompleted();
};

}  // namespace ads
