/*
 * Shows a banner while the screen is enabled, and opens the level scene from a timed sequence that
 * onStart begins.
 */
#include "menus/Loading.hpp"

#include "ads/AdsSequence.hpp"
#include "platform/engine/Engine.hpp"
#include "progress/PrefKeys.hpp"

namespace menus {

void Loading::onEnable() {
    // The ads sequence may not exist; the screen then simply runs without a banner.
    if (ads::AdsSequence::instance) {
        ads::AdsSequence::instance->ShowBannerAds(kBannerPlacement);
    }
}

void Loading::onDisable() {
    if (ads::AdsSequence::instance) {
        ads::AdsSequence::instance->DestroyBannerAds();
    }
}

void Loading::onStart() {
    levelNo = engine().prefs().getInt(keys::CurrentLevel, 0);
    startSequence(StartLoading());
}

engine::Sequence Loading::StartLoading() {
    co_await engine::waitSeconds(kWaitSeconds);
    engine().loadScene("GamePlay");
}

}  // namespace menus
