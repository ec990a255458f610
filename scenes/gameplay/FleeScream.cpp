/*
 * Calls the voice on the frame the person's state changes to Fleeing; wasFleeing_ holds it back
 * until they have stopped and fled again.
 */
#include "scenes/gameplay/FleeScream.hpp"

#include "levelplay/ScaredRunningSound.hpp"
#include "platform/engine/Object.hpp"
#include "platform/npc/Npc.hpp"

namespace scenes::gameplay {

void FleeScream::onUpdate() {
    if (person_ == nullptr) {
        person_ = object().getComponent<npc::Npc>();
    }
    const bool fleeing = person_ != nullptr && person_->state() == npc::NpcState::Fleeing;
    if (fleeing && !wasFleeing_) {
        if (auto* voice = object().getComponent<levelplay::ScaredRunningSound>()) {
            voice->Soundtype();
        }
    }
    wasFleeing_ = fleeing;
}

}  // namespace scenes::gameplay
