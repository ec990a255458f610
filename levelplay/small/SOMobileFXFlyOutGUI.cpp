/*
 * Plays the entry state of another object's controller, then schedules its own removal.
 */
#include "levelplay/small/SOMobileFXFlyOutGUI.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"

namespace levelplay {

void SOMobileFXFlyOutGUI::FlyOutEnded() {
    if (animatedObject) {
        auto* animator = animatedObject->getComponent<engine::Animator>();
        // The list must be non-empty before the entry state is used as an index into it.
        if (animator != nullptr && animator->controller &&
            !animator->controller->states().empty()) {
            const auto& controller = *animator->controller;
            animator->play(controller.states()[controller.entryState()].name);
        }
    }
    // Runs even when there was no animation to play, so the piece still goes away.
    engine().remove(object(), kRemoveAfterSeconds);
}

}  // namespace levelplay
