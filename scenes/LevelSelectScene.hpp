#pragma once

#include "platform/engine/Engine.hpp"
#include "platform/engine/Template.hpp"

namespace scenes {

// "LevelSelect": the progress store with its 25 levels in the zig-zag layout, the two rows its
// buttons go into, and the back button to the character shop.
void buildLevelSelectScene(engine::Engine& engine);

// One level button as the grid copies it: drawn locked until its level says otherwise.
engine::Template levelButtonTemplate();

}  // namespace scenes
