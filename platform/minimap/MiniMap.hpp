#pragma once

#include <glm/glm.hpp>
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

// The mini-map overlay. It needs an engine::Canvas on its object or an ancestor: while that
// canvas is disabled (or missing) the map shows nothing. It shows the markers within `range`
// metres of `center` (the predator), or all of them without a centre.
class MiniMap : public engine::Behaviour {
public:
    engine::Ref<engine::Object> center;
    float range = 60.0f;
    // Turn the map with the centre's heading, so that "up" is where the predator faces.
    bool rotateWithCenter = true;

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

private:
    engine::Canvas* canvas() const;
    bool inRange(const MapMarker& marker) const;
    glm::vec2 project(glm::vec3 world) const;
};

}  // namespace minimap
