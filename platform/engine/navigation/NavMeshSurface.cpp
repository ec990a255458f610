/*
 * Marks the navigation mesh dirty when a walkable area comes or goes; with no mesh registered,
 * nothing happens.
 */
#include "platform/engine/navigation/NavMeshSurface.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMesh.hpp"

namespace engine {

void NavMeshSurface::onEnable() {
    if (auto* mesh = engine().services().find<NavMesh>()) {
        mesh->markDirty();
    }
}

void NavMeshSurface::onDisable() {
    if (auto* mesh = engine().services().find<NavMesh>()) {
        mesh->markDirty();
    }
}

}  // namespace engine
