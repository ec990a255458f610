/*
 * Finds a camera by tag first and by type as a fallback.
 */
#include "levelplay/small/MainCamera.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/render/Camera.hpp"

namespace levelplay {

engine::Camera* mainCamera(engine::Engine& engine) {
    for (engine::Object* tagged : engine.findAllWithTag("MainCamera")) {
        // A tagged object without a Camera is passed over and the search goes on.
        if (auto* camera = tagged->getComponent<engine::Camera>()) {
            return camera;
        }
    }
    return engine.findObjectOfType<engine::Camera>();
}

}  // namespace levelplay
