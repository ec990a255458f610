/*
 * Turns its object by -10 degrees times the frame time, so a 0.1 s frame gives -1 degree.
 */
#include "levelplay/small/RotatorLowercase.hpp"

#include "levelplay/small/TransformOps.hpp"
#include "platform/engine/Engine.hpp"

namespace levelplay {

void rotator::onUpdate() {
    float degrees = -10.0f * static_cast<float>(engine().time().deltaTime());
    rotateSelf(transform(), {0.0f, 0.0f, 1.0f}, degrees);
}

}  // namespace levelplay
