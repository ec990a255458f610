#pragma once

namespace engine {
class Engine;
}

namespace scenes::gameplay {

// Physics, navigation, animation, audio and the game's NPC hooks, each installed once per engine
// (a second call finds them in place).
void installLevelServices(engine::Engine& engine);

}  // namespace scenes::gameplay
