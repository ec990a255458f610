/*
 * Keeps a marker's place in the registry in step with its enabling, disabling and destruction.
 * Removal is remembered in removed_, so enabling the marker again does not bring it back.
 */
#include "platform/minimap/MapMarker.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Object.hpp"
#include "platform/minimap/MarkerRegistry.hpp"

namespace minimap {

void MapMarker::removeMarker() {
    // Set even when the marker is not registered, so one removed while disabled stays off the map.
    removed_ = true;
    if (registered_) {
        MarkerRegistry::of(engine()).removeMarker(*this);
    }
}

void MapMarker::onEnable() {
    if (!removed_) {
        MarkerRegistry::of(engine()).add(*this);
    }
}

void MapMarker::onDisable() {
    if (registered_) {
        MarkerRegistry::of(engine()).removeMarker(*this);
    }
}

MapMarker::~MapMarker() {
    if (registered_) {
        // The registry may already be gone at destruction, so it is looked up and checked for
        // null.
        if (auto* registry = engine().services().find<MarkerRegistry>()) {
            registry->removeMarker(*this);
        }
    }
}

bool removeMarkerOf(engine::Object& prey) {
    auto* marker = prey.getComponentInChildren<MapMarker>(true);
    if (marker == nullptr) {
        return false;
    }
    marker->removeMarker();
    // Also true when the marker had been removed before.
    return true;
}

}  // namespace minimap
