#include "levelplay/small/Rotator.hpp"

#include "levelplay/small/TransformOps.hpp"
#include "platform/engine/Engine.hpp"

namespace levelplay {

void Rotator::onUpdate() {
    // One rotation a minute is 6 degrees a second.
    float degrees = rotationsPerMinute * 6.0f * static_cast<float>(engine().time().deltaTime());
    rotateSelf(transform(), {1.0f, 0.0f, 0.0f}, degrees);
}

}  // namespace levelplay
