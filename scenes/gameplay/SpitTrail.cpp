/*
 * Adds up frame time and spawns one unrotated blob at the current position once the interval has
 * passed, at most one per frame.
 */
#include "scenes/gameplay/SpitTrail.hpp"

#include "platform/engine/Engine.hpp"

namespace scenes::gameplay {

void SpitTrail::onUpdate() {
    sinceLast_ += engine().time().deltaTime();
    if (!blob || sinceLast_ < interval) {
        return;
    }
    sinceLast_ = 0.0;
    engine().instantiate(blob, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace scenes::gameplay
