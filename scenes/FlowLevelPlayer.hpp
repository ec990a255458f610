#pragma once

#include "scenes/FlowBot.hpp"

namespace scenes {

// The level bot as the flow bot's player: a fresh bot for every level it is handed.
FlowBot::LevelPlayer levelBotPlayer();

}  // namespace scenes
