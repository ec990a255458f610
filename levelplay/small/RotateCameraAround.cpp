/*
 * Fills in a missing camera or centre at start, then moves the camera a little along its circle on
 * each update.
 */
#include "levelplay/small/RotateCameraAround.hpp"

#include "levelplay/small/MainCamera.hpp"
#include "levelplay/small/TransformOps.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/render/Camera.hpp"

namespace levelplay {

void RotateCameraAround::onStart() {
    if (!cam) {
        if (engine::Camera* main = mainCamera(engine())) {
            cam = main->object().ref();
        }
    }
    if (!ObjectLookAt) {
        ObjectLookAt = object().ref();
    }
}

void RotateCameraAround::onUpdate() {
    if (!cam || !ObjectLookAt) {
        return;
    }
    engine::Transform& camera = cam->transform();
    glm::vec3 centre = ObjectLookAt->transform().position();
    // Aim first, then swing: rotateAround turns position and facing by the same angle, so the
    // camera still faces the centre afterwards.
    lookAt(camera, centre);
    rotateAround(camera, centre, kWorldUp, speed * static_cast<float>(engine().time().deltaTime()));
}

}  // namespace levelplay
