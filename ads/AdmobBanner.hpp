#pragma once

#include <memory>
#include <string>

#include "ads/NetworkAdapter.hpp"
#include "platform/adclients/AdmobBannerView.hpp"

namespace ads {

// Puts the AdMob banners on screen for the sequencer: the menu banner (a 250 x 50 view with its
// top-left corner at 30, 250) and the loading-screen banner (a smart banner at the top).
class AdmobBanner : public NetworkAdapter {
public:
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/6300978111";

    using NetworkAdapter::NetworkAdapter;

    std::shared_ptr<adclients::AdmobBannerView> bannerView;
    std::shared_ptr<adclients::AdmobBannerView> bannerViewloading;
    adclients::BannerSize adSize;

    void RequestBanner(const std::string& adUnitId);
    void RequestBannerLoding(const std::string& adUnitId);
    void DestroyBanner();
};

}  // namespace ads
