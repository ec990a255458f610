/*
 * Circles the target at a fixed distance and height, in the late update so that it follows where
 * the target has moved to this frame.
 */
#include "scenes/gameplay/FinalKillCamera.hpp"

#include <cmath>

#include "levelplay/LookRotation.hpp"
#include "platform/engine/Engine.hpp"

namespace scenes::gameplay {

void FinalKillCamera::onEnable() {
    if (target) {
        const glm::vec3 f = target->transform().forward();
        // x before z matches the sine and cosine used for the orbit: a predator facing +Z gives
        // angle 0, which puts the camera at +Z.
        angle_ = std::atan2(f.x, f.z);  // start in front of the predator's face
    }
}

void FinalKillCamera::onLateUpdate() {
    if (!target) {
        return;
    }
    angle_ += glm::radians(degreesPerSecond) * static_cast<float>(engine().time().deltaTime());
    const glm::vec3 centre = target->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f);
    const glm::vec3 place =
        centre + glm::vec3(std::sin(angle_) * distance, height, std::cos(angle_) * distance);
    transform().setPosition(place);
    transform().setRotation(levelplay::lookRotation(centre - place));
}

}  // namespace scenes::gameplay
