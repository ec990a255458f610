/*
 * Marks the navigation mesh dirty whenever an obstacle is enabled or disabled, and does nothing
 * when no mesh is registered.
 */
#include "platform/engine/navigation/NavMeshObstacle.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMesh.hpp"

namespace engine {

void NavMeshObstacle::onEnable() {
    if (auto* mesh = engine().services().find<NavMesh>()) {
        mesh->markDirty();
    }
}

void NavMeshObstacle::onDisable() {
    if (auto* mesh = engine().services().find<NavMesh>()) {
        mesh->markDirty();
    }
}

}  // namespace engine
