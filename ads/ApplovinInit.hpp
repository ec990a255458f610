#pragma once

#include <string>

#include "ads/NetworkAdapter.hpp"

namespace ads {

// The AppLovin interstitial adapter: one preload at set-up, nothing asked for afterwards.
class ApplovinInit : public NetworkAdapter {
public:
    using NetworkAdapter::NetworkAdapter;

    void initialize(const std::string& id);
    bool ShowInterstitial();
};

}  // namespace ads
