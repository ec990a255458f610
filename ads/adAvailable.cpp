/*
 * Turns the shared network statuses into the button's pressable state, evaluated anew each frame;
 * an object without a button is left alone.
 */
#include "ads/adAvailable.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Button.hpp"

namespace ads {
namespace {
bool failedOrCalled(const RewardStatus& status) {
    return status == RewardStatus::Failed || status == RewardStatus::Called;
}
}  // namespace

void adAvailable::resetStatuses() {
    for (RewardStatus* status :
         {&UnityRewardLoaded, &AdmobRewardLoaded, &FbRewardLoaded, &VungleRewardLoaded}) {
        status->set(RewardStatus::Failed);
    }
}

void adAvailable::onUpdate() {
    auto* button = object().getComponent<engine::Button>();
    if (button == nullptr) {
        return;
    }
    if (UnityRewardLoaded == RewardStatus::Loaded || AdmobRewardLoaded == RewardStatus::Loaded ||
        FbRewardLoaded == RewardStatus::Loaded) {
        button->interactable = true;
    }
    // When neither test holds, the button keeps the state it had: with Unity "Failed" and AdMob
    // "called" it is disabled, but with Unity itself "called" nothing changes.
    if (UnityRewardLoaded == RewardStatus::Failed && failedOrCalled(AdmobRewardLoaded) &&
        failedOrCalled(FbRewardLoaded) && failedOrCalled(VungleRewardLoaded)) {
        button->interactable = false;
    }
}

}  // namespace ads
