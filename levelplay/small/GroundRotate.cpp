/*
 * Turns its object by an angle scaled with frame time, so a 0.02 s frame adds 0.1 degrees whatever
 * the frame rate.
 */
#include "levelplay/small/GroundRotate.hpp"

#include "levelplay/small/TransformOps.hpp"
#include "platform/engine/Engine.hpp"

namespace levelplay {

void GroundRotate::onStart() {
    localTransform = &transform();
}

void GroundRotate::onUpdate() {
    if (localTransform == nullptr) {
        return;
    }
    rotateWorld(*localTransform, kWorldUp, 5.0f * static_cast<float>(engine().time().deltaTime()));
}

}  // namespace levelplay
