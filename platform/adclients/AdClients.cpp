/*
 * Builds the clients of four ad networks from the settings and hands out their ad objects. Each
 * network has its own state and configuration, while all share one dispatcher that is given the
 * main thread's queue. Rewarded AdMob, Unity and AppLovin clients are made once with this object;
 * interstitials, banners and Audience Network ads are created on request. Banners are also tracked
 * so that the ones on screen can be listed.
 */
#include "platform/adclients/AdClients.hpp"

#include "platform/engine/Settings.hpp"

namespace adclients {

// The networks take the dispatcher and the clients take their network's context, so the members
// must be declared in that order in the class, which is what decides initialization. The seeds are
// offset to differ per network: a seed of 1 gives 1, 2, 3 and 4.
AdClients::AdClients(engine::MainThreadQueue& mainQueue, const Configs& configs)
    : adSeconds_(configs.adSeconds),
      dispatcher_(mainQueue),
      admob_("AdMob", configs.admob, dispatcher_, configs.seed),
      unity_("Unity Ads", configs.unity, dispatcher_, configs.seed + 1),
      applovin_("AppLovin", configs.applovin, dispatcher_, configs.seed + 2),
      audience_("Audience Network", configs.audience, dispatcher_, configs.seed + 3),
      admobRewarded_(AdmobRewardedVideo::create(context(admob_))),
      unityAds_(UnityAdsClient::create(context(unity_))),
      appLovin_(AppLovinClient::create(context(applovin_))) {}

// The callback thread goes first, so no callback runs while the clients are taken apart; ads
// still on screen hold their objects and go with the screen.
AdClients::~AdClients() {
    dispatcher_.stop();
}

AdClients::Configs AdClients::configsFromSettings(const engine::Settings& settings) {
    Configs configs;
    configs.admob = NetworkConfig::fromSettings(settings, "admob");
    configs.unity = NetworkConfig::fromSettings(settings, "unity");
    configs.applovin = NetworkConfig::fromSettings(settings, "applovin");
    configs.audience = NetworkConfig::fromSettings(settings, "audience");
    // Passing the field itself as the fallback keeps the default from Configs when the setting is
    // absent.
    configs.adSeconds = settings.getDouble("ads.sandbox.adSeconds", configs.adSeconds);
    configs.seed = static_cast<std::uint64_t>(settings.getInt("ads.sandbox.seed", 1));
    return configs;
}

std::shared_ptr<AdmobInterstitial> AdClients::createAdmobInterstitial(std::string adUnitId) {
    return AdmobInterstitial::create(context(admob_), std::move(adUnitId));
}

std::shared_ptr<AdmobBannerView> AdClients::createAdmobBanner(std::string adUnitId, BannerSize size,
                                                              BannerPosition position) {
    auto view = AdmobBannerView::create(context(admob_), std::move(adUnitId), size, position);
    std::lock_guard lock(bannersMutex_);
    // The list holds weak references, so it does not keep banners alive; the caller owns the view.
    // Dropping expired entries at each creation stops the list from growing with every banner ever
    // made.
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    banners_.push_back(view);
    return view;
}

std::shared_ptr<AudienceAd> AdClients::createAudienceInterstitial(std::string placementId) {
    return AudienceAd::create(context(audience_), AdKind::Interstitial, std::move(placementId));
}

std::shared_ptr<AudienceAd> AdClients::createAudienceRewardedVideo(std::string placementId) {
    return AudienceAd::create(context(audience_), AdKind::RewardedVideo, std::move(placementId));
}

std::vector<std::shared_ptr<AdmobBannerView>> AdClients::visibleBanners() const {
    std::vector<std::shared_ptr<AdmobBannerView>> visible;
    std::lock_guard lock(bannersMutex_);
    for (const auto& weak : banners_) {
        // Locking the weak reference takes shared ownership first, so the view cannot be destroyed
        // between the test and its copy into the result. Released banners fail the lock and are
        // skipped.
        if (auto view = weak.lock(); view && view->isShowing()) {
            visible.push_back(view);
        }
    }
    return visible;
}

}  // namespace adclients
