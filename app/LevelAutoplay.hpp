#pragma once

#include <cstdio>

#include "platform/engine/Engine.hpp"

namespace app {

struct LevelAutoplayOptions {
    int level = 1;
    bool jsonReport = false;
    // A level not won or lost after this much game time ends as a timeout.
    double maxGameSeconds = 300.0;
};

// Plays one level of "GamePlay" with the level bot and writes its result to `out`: one JSON line
// (level, outcome, kills, coins before and after, frames, game seconds, whether the progress was
// saved) or a sentence. The level must be one of the level table's. Returns the exit code: 0
// when the level was won.
int runLevelAutoplay(engine::Engine& game, const LevelAutoplayOptions& options, std::FILE* out);

}  // namespace app
