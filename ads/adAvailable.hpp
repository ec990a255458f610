#pragma once

#include "ads/RewardStatus.hpp"
#include "platform/engine/Behaviour.hpp"

namespace ads {

// Holds each network's rewarded-video status for the whole run and, on a rewarded-video button,
// keeps the button pressable only while some network has a video ready.
class adAvailable : public engine::Behaviour {
public:
    static inline RewardStatus UnityRewardLoaded;
    static inline RewardStatus AdmobRewardLoaded;
    static inline RewardStatus FbRewardLoaded;
    static inline RewardStatus VungleRewardLoaded;

    // Every status back to "Failed", as at the start of a run.
    static void resetStatuses();

    void onUpdate() override;
};

}  // namespace ads
