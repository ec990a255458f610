#pragma once

#include "platform/engine/Engine.hpp"
#include "scenes/gameplay/LevelDesign.hpp"
#include "scenes/gameplay/MapDesign.hpp"

namespace scenes::gameplay {

// A map root: walkable ground with its navigation surface, the walls at its edge, its water
// and its standing props. `beach` chooses sand and sea or grass and paths.
engine::Object& buildMap(engine::Engine& engine, const std::string& name, const MapDesign& map,
                         bool beach);

// One level's object group: its people, fighters, vehicles, loose props and extra water.
engine::Object& buildLevelGroup(engine::Engine& engine, const LevelDesign& level);

}  // namespace scenes::gameplay
