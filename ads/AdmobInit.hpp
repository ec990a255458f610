#pragma once

#include <memory>
#include <string>

#include "ads/NetworkAdapter.hpp"
#include "platform/adclients/AdmobInterstitial.hpp"

namespace ads {

// The AdMob interstitial adapter.
class AdmobInit : public NetworkAdapter {
public:
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/1033173712";

    using NetworkAdapter::NetworkAdapter;
    ~AdmobInit() override { stopCallbacks(); }

    // The current interstitial; none until set-up.
    std::shared_ptr<adclients::AdmobInterstitial> interstitial;

    void RequestInterstitial(const std::string& adUnitId);
    // True when an ad was loaded and is now shown; otherwise loads again and answers false.
    // Throws std::logic_error before set-up: there is no interstitial to ask.
    bool ShowAdmob();

private:
    void attachHandlers(adclients::AdmobInterstitial& ad);
};

}  // namespace ads
