/*
 * Rotates the local offset into world space before adding it: 2 units a second over 0.5 s moves 1
 * unit.
 */
#include "levelplay/small/SOmobileFX_MoveBy.hpp"

#include "platform/engine/Engine.hpp"

namespace levelplay {

void SOmobileFX_MoveBy::onUpdate() {
    engine::Transform* t = singleTransform();
    if (t == nullptr) {
        return;
    }
    auto dt = static_cast<float>(engine().time().deltaTime());
    t->setPosition(t->position() + t->rotation() * (moveby * dt));
}

}  // namespace levelplay
