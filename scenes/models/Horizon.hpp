#pragma once

#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace models {

// The land and sea round a map, out to where the fog meets the sky: what the player sees past
// the invisible walls, so that the world never ends in an edge with sky beneath. Drawn only,
// without colliders, and casting no sun shadows; every kind of surface is one mesh, and what rings
// the map one mesh for each sector of the ring.
struct MapOutline {
    glm::vec2 centre{0.0f};
    glm::vec2 size{100.0f};
};

// The beach: sand to the sides and behind, dunes inland, and the sea from the map's own water
// (`seaNear`..`seaFar` along +Z, its surface at `seaLevel`) out to the horizon over a deepening
// bed.
void buildBeachHorizon(engine::Object& root, const MapOutline& map, float seaNear, float seaFar,
                       float seaLevel);

// The village: meadow all round, a belt of jungle canopy behind the edge walls and hills beyond.
void buildVillageHorizon(engine::Object& root, const MapOutline& map);

}  // namespace models
