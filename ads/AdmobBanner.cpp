/*
 * Creates and loads the two AdMob banner views and takes both down together. Each request stores
 * its view in its own member, and DestroyBanner works on whichever of them exist.
 */
#include "ads/AdmobBanner.hpp"

#include "platform/adclients/AdClients.hpp"
#include "platform/engine/Log.hpp"

namespace ads {
namespace {
// At these values the menu banner covers x from 30 to 280 and y from 250 to 300.
constexpr int kMenuBannerWidth = 250;
constexpr int kMenuBannerHeight = 50;
constexpr int kMenuBannerX = 30;
constexpr int kMenuBannerY = 250;

// Banners load without the child-directed tag and background colour that CreateAdRequest adds for
// the other AdMob ads.
adclients::AdRequest plainRequest() {
    return adclients::AdRequest::Builder().build();
}

// A banner that was not requested leaves a null pointer, which is skipped.
void takeDown(const std::shared_ptr<adclients::AdmobBannerView>& view) {
    if (view) {
        view->hide();
        view->destroy();
    }
}
}  // namespace

void AdmobBanner::RequestBanner(const std::string& adUnitId) {
    adSize = adclients::BannerSize::custom(kMenuBannerWidth, kMenuBannerHeight);
    std::string unit = adUnitId;
    if (testAds()) {
        context_.log.info("Admob banner Test_Ads");
        unit = kTestUnit;
    }
    bannerView = context_.clients.createAdmobBanner(
        unit, adSize, adclients::BannerPosition::at(kMenuBannerX, kMenuBannerY));
    bannerView->loadAd(plainRequest());
}

void AdmobBanner::RequestBannerLoding(const std::string& adUnitId) {
    bannerViewloading = context_.clients.createAdmobBanner(
        adUnitId, adclients::BannerSize::smartBanner(), adclients::BannerPosition::top());
    bannerViewloading->loadAd(plainRequest());
}

void AdmobBanner::DestroyBanner() {
    context_.log.info("destroyed");
    takeDown(bannerView);
    takeDown(bannerViewloading);
}

}  // namespace ads
