#pragma once

#include <cstdio>
#include <string>

#include "platform/engine/Engine.hpp"
#include "scenes/FlowBot.hpp"

namespace scenes {

struct FlowRunOptions {
    std::string from = "mainmenu1";  // the scene the run starts in
    int firstLevel = 1;
    int lastLevel = 1;
    bool reportJson = false;  // one JSON line per level and a closing one, else plain lines
};

// Plays the whole flow with a FlowBot from `options.from`, printing a line per level and the
// closing progress to `out`. True when every level was won.
bool runAutoplayFlow(engine::Engine& engine, const FlowRunOptions& options,
                     FlowBot::LevelPlayer player, std::FILE* out);

}  // namespace scenes
