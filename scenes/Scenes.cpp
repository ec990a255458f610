#include "scenes/Game.hpp"

namespace scenes {

void registerScenes(engine::Engine& /*engine*/) {}

}  // namespace scenes
