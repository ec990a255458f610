#pragma once

#include "platform/engine/Engine.hpp"

namespace scenes {

// "Loading": the loading screen with its banner, between a level button and the level.
void buildLoadingScene(engine::Engine& engine);

}  // namespace scenes
