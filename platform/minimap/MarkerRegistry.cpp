#include "platform/minimap/MarkerRegistry.hpp"

#include <memory>

#include "platform/engine/Engine.hpp"
#include "platform/minimap/MapMarker.hpp"

namespace minimap {

MarkerRegistry& MarkerRegistry::of(engine::Engine& engine) {
    if (auto* existing = engine.services().find<MarkerRegistry>()) {
        return *existing;
    }
    return engine.services().provide(std::make_shared<MarkerRegistry>());
}

void MarkerRegistry::add(MapMarker& marker) {
    if (marker.registered_) {
        return;
    }
    marker.registered_ = true;
    marker.slot_ = markers_.size();
    markers_.push_back(&marker);
}

void MarkerRegistry::removeMarker(MapMarker& marker) {
    if (!marker.registered_) {
        return;
    }
    // Swap with the last one so that taking a marker off costs the same in any crowd.
    MapMarker* last = markers_.back();
    markers_[marker.slot_] = last;
    last->slot_ = marker.slot_;
    markers_.pop_back();
    marker.registered_ = false;
}

}  // namespace minimap
