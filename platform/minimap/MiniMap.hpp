#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Canvas;
class Object;
}  // namespace engine

namespace minimap {

class MapMarker;
struct MapPicture;

// The mini-map overlay. It needs an engine::Canvas on its object or an ancestor: while that
// canvas is disabled (or missing) the map shows nothing. It shows the markers within `range`
// metres of `center` (the predator), or all of them without a centre, over the `picture` of the
// ground when it has one; markers further away point at their prey from the map's rim.
class MiniMap : public engine::Behaviour {
public:
    // Where a marker is drawn, in map units ((0,0) the centre, radius 1 the rim, +y up): always
    // at least `markerInset` inside the rim, so that the whole icon stays on the map. A marker
    // out of range is an arrow on the rim, `direction` (unit length) pointing at its prey.
    struct Placement {
        const MapMarker* marker = nullptr;
        glm::vec2 at{0.0f};
        bool outOfRange = false;
        glm::vec2 direction{0.0f, 1.0f};
    };

    engine::Ref<engine::Object> center;
    float range = 60.0f;
    // Turn the map with the centre's heading, so that "up" is where the predator faces.
    bool rotateWithCenter = true;
    std::shared_ptr<const MapPicture> picture;
    // Show markers beyond `range` as arrows on the rim.
    bool edgeArrows = true;
    // How far inside the rim (in map units) a marker's middle stays.
    float markerInset = 0.12f;

    // The markers the map shows now.
    std::vector<MapMarker*> markers() const;
    // The same into a list the caller keeps, so that drawing the map every frame allocates
    // nothing once the list has grown.
    void collectMarkers(std::vector<MapMarker*>& shown) const;
    // Whether the overlay is showing at all.
    bool showing() const;
    // Where a marker sits on the map: (0,0) the centre, (±1, ±1) the map's edges; +y up.
    // Empty when the map does not show that marker.
    std::optional<glm::vec2> mapPosition(const MapMarker& marker) const;
    // Where every showing marker is drawn: those in range at their place, the others (with
    // `edgeArrows`) as arrows on the rim. Into a list the caller keeps.
    void collectPlacements(std::vector<Placement>& placed) const;
    // The ground under the map's circle now, `texels` across and high, RGBA top row first: the
    // picture turned and moved as the markers are, see-through outside the circle. Empty without
    // a picture or while the map is not showing.
    void paintView(int texels, std::vector<unsigned char>& rgba) const;

private:
    engine::Canvas* canvas() const;
    bool inRange(const MapMarker& marker) const;
    glm::vec2 project(glm::vec3 world) const;
};

}  // namespace minimap
