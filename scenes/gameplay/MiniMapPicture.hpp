#pragma once

#include <memory>

#include "platform/minimap/MapPicture.hpp"
#include "scenes/gameplay/MapDesign.hpp"

namespace scenes::gameplay {

// The mini-map's picture of a map as it is laid out: sand or grass, the water, the village
// paths, huts, palms and rocks, with the level's own water and props on top (none when `level`
// is null). Beyond the ground, where the predator cannot go, the map is dark.
std::shared_ptr<const minimap::MapPicture> paintMiniMapPicture(const MapDesign& map,
                                                               const LevelDesign* level,
                                                               bool beach);

}  // namespace scenes::gameplay
