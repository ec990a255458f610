/*
 * Caches the transform and mesh renderer at creation; the renderer is null if the object has none.
 */
#include "levelplay/small/SOmobileFX_Abstract.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/render/MeshRenderer.hpp"

namespace levelplay {

void SOmobileFX_Abstract::onCreate() {
    _singleTransform = &transform();
    _singleRenderer = object().getComponent<engine::MeshRenderer>();
}

}  // namespace levelplay
