/*
 * Forwards each level event to one service object, read anew from its static reference on every
 * call and tested before use. Nothing is cached or queued, so an event sent before its service
 * exists is lost, not replayed, and the caller gets no sign of it.
 */
#include "levelplay/LevelServices.hpp"

#include "ads/AdsSequence.hpp"
#include "ads/FbAnalytics.hpp"
#include "progress/LevelManger.hpp"

namespace levelplay {

void showRewardedVideo(int placement) {
    if (auto* ads = ads::AdsSequence::instance.get()) {
        ads->ShowRewardedAds(placement);
    }
}

void destroyBannerAds() {
    if (auto* ads = ads::AdsSequence::instance.get()) {
        ads->DestroyBannerAds();
    }
}

void creditCompletedLevel(int stars) {
    if (auto* store = progress::LevelManger::ins.get()) {
        store->LevelCompleted(stars);
    }
}

// For a caller that must go on running in the present scene after the credit.
void creditWonLevel(int stars) {
    if (auto* store = progress::LevelManger::ins.get()) {
        store->creditCompleted(stars);
    }
}

void logLevelSuccess(const std::string& levelName, int score) {
    if (auto* analytics = ads::FbAnalytics::f_base.get()) {
        analytics->LogLevelSuccess(levelName, score);
    }
}

void logLevelFail(const std::string& levelName, int score) {
    if (auto* analytics = ads::FbAnalytics::f_base.get()) {
        analytics->LogLevelFail(levelName, score);
    }
}

}  // namespace levelplay
