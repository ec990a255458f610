/*
 * Scales the angles by frame time and multiplies the turn on the right, which makes it act about
 * the object's own axes.
 */
#include "levelplay/small/SOmobileFX_Rotate.hpp"

#include "levelplay/small/TransformOps.hpp"
#include "platform/engine/Engine.hpp"

namespace levelplay {

void SOmobileFX_Rotate::onUpdate() {
    engine::Transform* t = singleTransform();
    if (t == nullptr) {
        return;
    }
    auto dt = static_cast<float>(engine().time().deltaTime());
    t->setRotation(t->rotation() * eulerDegrees(rotation * dt));
}

}  // namespace levelplay
