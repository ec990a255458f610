/*
 * Turns the engine's registered markers into places on a round map and paints the ground beneath
 * them. The list queries walk the registry afresh on every call, and all queries give nothing
 * while the overlay is hidden. project carries a world position into map units, while paintView
 * runs the same turn backwards for each texel. The two must change together, or the picture slides
 * out from under the markers.
 */
#include "platform/minimap/MiniMap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/minimap/MapPicture.hpp"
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

// Neither the inset nor the rim arrows apply here: with a range of 60, a marker 57 metres off
// comes back 0.95 from the middle, and one at 61 metres gives nothing.
std::optional<glm::vec2> MiniMap::mapPosition(const MapMarker& marker) const {
    if (!showing() || !marker.showing() || !inRange(marker)) {
        return std::nullopt;
    }
    return project(marker.transform().position());
}

void MiniMap::collectPlacements(std::vector<Placement>& placed) const {
    placed.clear();
    if (!showing()) {
        return;
    }
    // With an inset of 0.12 the rim is 0.88: a marker in range at 0.95 is pulled in to 0.88, and
    // one out of range at 1.5 becomes an arrow at 0.88.
    const float rim = std::clamp(1.0f - markerInset, 0.0f, 1.0f);
    for (MapMarker* marker : MarkerRegistry::of(engine()).all()) {
        if (!marker->showing()) {
            continue;
        }
        const bool near = inRange(*marker);
        if (!near && !edgeArrows) {
            continue;
        }
        Placement p;
        p.marker = marker;
        const glm::vec2 at = project(marker->transform().position());
        const float length = glm::length(at);
        // A marker right on the centre has no direction, so it gets "up" rather than a division by
        // zero.
        p.direction = length > 0.0f ? at / length : glm::vec2(0.0f, 1.0f);
        p.outOfRange = !near;
        // A marker on the rim would hang half outside the circle: pull it in to `rim`.
        p.at = near && length <= rim ? at : p.direction * rim;
        placed.push_back(p);
    }
}

void MiniMap::paintView(int texels, std::vector<unsigned char>& rgba) const {
    const engine::Object* c = center.get();
    if (!showing() || !picture || c == nullptr || texels <= 0 || !(range > 0.0f)) {
        rgba.clear();
        return;
    }
    // Widened before multiplying, so that a large `texels` does not overflow int.
    rgba.resize(static_cast<std::size_t>(texels) * static_cast<std::size_t>(texels) * 4);
    const glm::vec3 origin = c->transform().position();
    float cs = 1.0f;
    float sn = 0.0f;
    if (rotateWithCenter) {
        const glm::vec3 f = c->transform().forward();
        const float heading = std::atan2(f.x, f.z);
        cs = std::cos(heading);
        sn = std::sin(heading);
    }
    const float texel = 2.0f / static_cast<float>(texels);
    std::size_t i = 0;
    for (int row = 0; row < texels; ++row) {
        // Sampled at texel middles: with 4 texels a step is 0.5, so the rows run 0.75, 0.25,
        // -0.25, -0.75 from the top.
        const float y = 1.0f - (static_cast<float>(row) + 0.5f) * texel;
        for (int col = 0; col < texels; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) * texel - 1.0f;
            // Back from the turned map to the ground: the inverse of project's turn.
            const glm::vec2 ground{origin.x + range * (cs * x + sn * y),
                                   origin.z + range * (-sn * x + cs * y)};
            glm::vec4 colour = picture->sample(ground);
            // A soft rim one texel wide, so the circle's edge is not jagged.
            colour.a *= std::clamp((1.0f - std::sqrt(x * x + y * y)) / texel + 0.5f, 0.0f, 1.0f);
            for (int k = 0; k < 4; ++k) {
                rgba[i++] = static_cast<unsigned char>(
                    std::lround(std::clamp(colour[k], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
}

// The nearest canvas wins, even a disabled one: the walk does not go on to look for an enabled one
// higher up.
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
    // Height is left out, so a marker far above or below the centre still counts as near.
    // Comparing squares spares the root.
    const glm::vec3 d = marker.transform().position() - c->transform().position();
    return d.x * d.x + d.z * d.z <= range * range;
}

glm::vec2 MiniMap::project(glm::vec3 world) const {
    const engine::Object* c = center.get();
    // Written as a negation so that a NaN range is caught along with zero and negative ones.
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
        // Turns the ground so that the heading points up. Facing +X, cs is 0 and sn is 1: a marker
        // 30 metres to the east becomes (0, 30), which at range 60 is (0, 0.5), straight ahead.
        flat = {cs * flat.x - sn * flat.y, sn * flat.x + cs * flat.y};
    }
    return flat / range;
}

}  // namespace minimap
