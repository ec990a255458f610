#pragma once

#include "platform/engine/Engine.hpp"

namespace scenes {

// The level scene "GamePlay", built from data/levels.json: both maps, one object group per level,
// the predator, the cameras, the level's screens and its controller.
void buildGamePlayScene(engine::Engine& engine);

}  // namespace scenes
