#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobBanner.hpp"
#include "ads/AdmobInit.hpp"
#include "ads/AdmobrewardedInit.hpp"
#include "ads/AdsSequence.hpp"
#include "ads/ApplovinInit.hpp"
#include "ads/FacebookInit.hpp"
#include "ads/FacebookReward.hpp"
#include "ads/UnityInit.hpp"
#include "ads/adAvailable.hpp"
#include "platform/adclients/AdClients.hpp"
#include "tests/support/TestEngine.hpp"

namespace testing_support {

// Every network with the same behaviour.
inline adclients::AdClients::Configs allFill(
    adclients::NetworkConfig config = adclients::NetworkConfig::always()) {
    adclients::AdClients::Configs configs;
    configs.admob = configs.unity = configs.applovin = configs.audience = config;
    return configs;
}

// An engine with the sandbox ad clients, fill set per network, and the sequencer past its first
// frame (so its real adapters exist). Callbacks come on the worker thread unless a network is
// configured otherwise; settle() delivers them and runs one frame for the main-thread ones.
class AdWorld {
public:
    explicit AdWorld(adclients::AdClients::Configs configs = allFill(), bool testAds = false) {
        clients = std::make_shared<adclients::AdClients>(game->mainThread(), configs);
        game->services().provide(clients);
        engine::Object& holder = game->createObject("AdsSequence");
        sequence = &holder.addComponent<ads::AdsSequence>();
        sequence->Test_Ads = testAds;
        game->step();
    }
    AdWorld(const AdWorld&) = delete;
    AdWorld& operator=(const AdWorld&) = delete;
    // This fixture's hold on the clients outlives the engine's queue they post to.
    ~AdWorld() { clients->shutdown(); }

    void settle() {
        clients->settle();
        game->step();
        clients->settle();
    }

    // Sets up the four networks' adapters the way configuration does.
    void setUpAll() {
        sequence->admob->RequestInterstitial("admob-interstitial");
        sequence->admobrewarded->initialize("admob-rewarded");
        sequence->unity->initialize("unity-game");
        sequence->applovin->initialize("applovin-key");
        sequence->fb->Init_Fb("fb-interstitial");
        sequence->fbRewarded->initialize("fb-rewarded");
        settle();
    }

    // The network of the ad on screen ("" when none), and closes it as the player would.
    std::string closeShown() {
        auto shown = clients->screen().showing();
        clients->screen().close();
        settle();
        return shown ? shown->network : "";
    }

    std::shared_ptr<adclients::AdClients> clients;  // outlives the engine's own hold on it
    TestEngine game;
    ads::AdsSequence* sequence = nullptr;
};

}  // namespace testing_support
