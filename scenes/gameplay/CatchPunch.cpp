/*
 * Compares the predator's "Attack" flag with last frame's value in eating_, so a bite held for
 * many frames punches the camera once.
 */
#include "scenes/gameplay/CatchPunch.hpp"

#include "platform/engine/animation/Animator.hpp"
#include "platform/motor/FollowCamera.hpp"

namespace scenes::gameplay {

void CatchPunch::onUpdate() {
    if (!predator || !camera) {
        return;
    }
    const bool eating = predator->getBool("Attack");
    if (eating && !eating_) {
        camera->punch(metres);
    }
    eating_ = eating;
}

}  // namespace scenes::gameplay
