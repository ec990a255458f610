/*
 * Builds a dirty mesh before updating it, so the update sees current ground; a failed build is
 * only logged.
 */
#include "platform/engine/navigation/NavigationSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMesh.hpp"

namespace engine {

void NavigationSystem::frameUpdate(double dt) {
    if (mesh_.dirty() && !mesh_.buildFromScene(engine_)) {
        engine_.log().error("navigation mesh: nothing walkable to build from");
    }
    mesh_.update(dt);
}

void NavigationSystem::sceneUnloaded() {
    mesh_.clear();
}

}  // namespace engine
