#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/adclients/AdScreen.hpp"
#include "platform/adclients/AdmobBannerView.hpp"
#include "platform/adclients/AdmobInterstitial.hpp"
#include "platform/adclients/AdmobRewardedVideo.hpp"
#include "platform/adclients/AppLovinClient.hpp"
#include "platform/adclients/AudienceAd.hpp"
#include "platform/adclients/CallbackDispatcher.hpp"
#include "platform/adclients/SandboxNetwork.hpp"
#include "platform/adclients/UnityAdsClient.hpp"

namespace engine {
class MainThreadQueue;
class Settings;
}  // namespace engine

namespace adclients {

// Our sandbox stand-ins for the AdMob, Unity Ads, AppLovin and Audience Network clients, as one
// engine service. Each network's fill, latency and callback thread come from its NetworkConfig;
// shown ads share the one full-screen slot, screen().
class AdClients {
public:
    struct Configs {
        NetworkConfig admob;
        NetworkConfig unity;
        NetworkConfig applovin;
        NetworkConfig audience;
        double adSeconds = 5.0;
        std::uint64_t seed = 1;
    };

    AdClients(engine::MainThreadQueue& mainQueue, const Configs& configs);
    AdClients(const AdClients&) = delete;
    AdClients& operator=(const AdClients&) = delete;
    ~AdClients();

    // Per network "ads.sandbox.<admob|unity|applovin|audience>.*" (see NetworkConfig),
    // "ads.sandbox.adSeconds" and "ads.sandbox.seed".
    static Configs configsFromSettings(const engine::Settings& settings);

    SandboxNetwork& admob() { return admob_; }
    SandboxNetwork& unity() { return unity_; }
    SandboxNetwork& applovin() { return applovin_; }
    SandboxNetwork& audience() { return audience_; }
    AdScreen& screen() { return screen_; }

    std::shared_ptr<AdmobInterstitial> createAdmobInterstitial(std::string adUnitId);
    AdmobRewardedVideo& admobRewardedVideo() { return *admobRewarded_; }
    std::shared_ptr<AdmobRewardedVideo> sharedAdmobRewardedVideo() { return admobRewarded_; }
    std::shared_ptr<AdmobBannerView> createAdmobBanner(std::string adUnitId, BannerSize size,
                                                       BannerPosition position);
    UnityAdsClient& unityAds() { return *unityAds_; }
    AppLovinClient& appLovin() { return *appLovin_; }
    std::shared_ptr<AudienceAd> createAudienceInterstitial(std::string placementId);
    std::shared_ptr<AudienceAd> createAudienceRewardedVideo(std::string placementId);

    // Banner views that are on screen now, for the window to draw.
    std::vector<std::shared_ptr<AdmobBannerView>> visibleBanners() const;

    // Stops the callback thread for good; callbacks not yet delivered are dropped. Whoever owns
    // the main-thread queue calls it before the queue goes away, if it outlives the engine.
    void shutdown() { dispatcher_.stop(); }

    // Waits until every callback due so far has been delivered (those bound for the main thread
    // then wait in its queue for the next frame). For tests and tools.
    void settle() { dispatcher_.settle(); }

private:
    ClientContext context(SandboxNetwork& network) { return {network, screen_, adSeconds_}; }

    double adSeconds_;
    AdScreen screen_;
    CallbackDispatcher dispatcher_;
    SandboxNetwork admob_;
    SandboxNetwork unity_;
    SandboxNetwork applovin_;
    SandboxNetwork audience_;
    std::shared_ptr<AdmobRewardedVideo> admobRewarded_;
    std::shared_ptr<UnityAdsClient> unityAds_;
    std::shared_ptr<AppLovinClient> appLovin_;
    mutable std::mutex bannersMutex_;
    std::vector<std::weak_ptr<AdmobBannerView>> banners_;
};

}  // namespace adclients
