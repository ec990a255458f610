#include "platform/minimap/MiniMap.hpp"

#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/minimap/MarkerRegistry.hpp"

namespace minimap {

std::vector<MapMarker*> MiniMap::markers() const {
    std::vector<MapMarker*> shown;
    collectMarkers(shown);
    return shown;
}

void MiniMap::collectMarkers(std::vector<MapMarker*>& shown) const {
    shown.clear();
    if (!showing()) {
        return;
    }
    for (MapMarker* marker : MarkerRegistry::of(engine()).all()) {
        if (marker->showing() && inRange(*marker)) {
            shown.push_back(marker);
        }
    }
}

bool MiniMap::showing() const {
    const engine::Canvas* c = canvas();
    return isActiveAndEnabled() && c != nullptr && c->isActiveAndEnabled();
}

std::optional<glm::vec2> MiniMap::mapPosition(const MapMarker& marker) const {
    if (!showing() || !marker.showing() || !inRange(marker)) {
        return std::nullopt;
    }
    return project(marker.transform().position());
}

engine::Canvas* MiniMap::canvas() const {
    for (const engine::Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->object().getComponent<engine::Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

bool MiniMap::inRange(const MapMarker& marker) const {
    const engine::Object* c = center.get();
    if (c == nullptr) {
        return true;
    }
    const glm::vec3 d = marker.transform().position() - c->transform().position();
    return d.x * d.x + d.z * d.z <= range * range;
}

glm::vec2 MiniMap::project(glm::vec3 world) const {
    const engine::Object* c = center.get();
    if (c == nullptr || !(range > 0.0f)) {
        return {0.0f, 0.0f};
    }
    const glm::vec3 d = world - c->transform().position();
    glm::vec2 flat{d.x, d.z};  // east is +x on the map, north (+Z) is up
    if (rotateWithCenter) {
        const glm::vec3 f = c->transform().forward();
        const float heading = std::atan2(f.x, f.z);  // 0 when facing +Z
        const float cs = std::cos(heading);
        const float sn = std::sin(heading);
        flat = {cs * flat.x - sn * flat.y, sn * flat.x + cs * flat.y};
    }
    return flat / range;
}

}  // namespace minimap
