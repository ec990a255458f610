#pragma once

#include <cstdint>
#include <string>

namespace scenes {

// How one level of an autoplayed run went.
struct FlowLevelResult {
    int level = 0;
    std::string outcome;  // "won", "failed", "locked" or "timeout"
    int kills = 0;        // counted by the level: its target minus what was still needed
    std::int32_t coinsBefore = 0;
    std::int32_t coinsAfter = 0;
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;
    bool saved = false;  // the progress as it stood after this level reached the save file
};

}  // namespace scenes
