/*
 * Eases a turn step and the main camera's field of view towards targets that depend on whether the
 * mouse is moving sideways, then swings the object round by that step.
 */
#include "levelplay/small/RotateController.hpp"

#include <algorithm>
#include <cmath>

#include "levelplay/small/MainCamera.hpp"
#include "levelplay/small/TransformOps.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/render/Camera.hpp"

namespace levelplay {
namespace {

float lerp(float a, float b, float t) {
    // Clamping t keeps a long frame from overshooting: at dt 0.2, dt * 10 is 2 and the result is
    // simply b.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void RotateController::onUpdate() {
    auto dt = static_cast<float>(engine().time().deltaTime());
    float drag = engine().input().axis("Mouse X");
    engine::Camera* camera = mainCamera(engine());
    float targetView = kIdleFieldOfView;
    if (drag == 0.0f || std::isnan(drag)) {
        // With rotateSpeed 5 the idle step settles at 0.1 degrees.
        x = lerp(x, rotateSpeed * 0.02f, dt * 10.0f);
    } else {
        // A drag of 3 counts as 2, so at rotateSpeed 5 the step heads for 10 degrees.
        x = lerp(x, std::clamp(drag, -2.0f, 2.0f) * rotateSpeed, dt * 4.0f);
        if (camera != nullptr) {
            camera->fieldOfView =
                std::clamp(camera->fieldOfView, kDragFieldOfView, kMaxFieldOfView);
        }
        targetView = kDragFieldOfView;
    }
    if (camera != nullptr) {
        camera->fieldOfView = lerp(camera->fieldOfView, targetView, dt);
    }
    if (target) {
        // A step per frame, not per second: the showcase turns with the frame rate.
        rotateAround(transform(), target->transform().position(), kWorldUp, x);
    }
}

}  // namespace levelplay
