/*
 * Counts a timer down by frame time and, on the first update after it has run out, asks the
 * sequencer for rewarded videos.
 */
#include "ads/LoadRewarded.hpp"

#include "ads/AdsSequence.hpp"
#include "platform/engine/Engine.hpp"

namespace ads {
namespace {
constexpr float kFirstReload = 10.0f;
constexpr float kReloadEvery = 5.0f;
}  // namespace

void LoadRewarded::onStart() {
    interval = kFirstReload;
}

void LoadRewarded::onUpdate() {
    if (interval > 0.0f) {
        ConvertTimer();
        return;
    }
    // Rearmed before the checks, so a turn without internet or sequencer is skipped and the next
    // comes about 5 seconds later.
    interval = kReloadEvery;
    if (AdsSequence::Internet_Available && AdsSequence::instance) {
        AdsSequence::instance->LoadRewarded();
    }
}

void LoadRewarded::ConvertTimer() {
    interval -= static_cast<float>(engine().time().deltaTime());
}

}  // namespace ads
