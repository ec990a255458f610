/*
 * Runs a FlowBot over a range of levels and prints what came of it. The bot steps the engine until
 * it finishes, the app quits or the frame budget is used up. The results are then printed in the
 * order played, followed by the closing progress line, also when the run was cut short.
 */
#include "scenes/FlowRun.hpp"

#include <algorithm>

#include "scenes/FlowReport.hpp"

namespace scenes {
namespace {

// Menus take a few frames each; a level is cut off by the bot's own time limit well before this.
constexpr std::uint64_t kFramesPerLevel = 60ULL * 60 * 6;
constexpr std::uint64_t kMenuFrames = 60ULL * 60;

void printPlain(std::FILE* out, const FlowLevelResult& r) {
    std::fprintf(out, "level %d: %s in %llu frames (%.1f s), coins %d -> %d%s\n", r.level,
                 r.outcome.c_str(), static_cast<unsigned long long>(r.frames), r.gameSeconds,
                 r.coinsBefore, r.coinsAfter, r.saved ? "" : ", progress not saved");
}

}  // namespace

bool runAutoplayFlow(engine::Engine& engine, const FlowRunOptions& options,
                     FlowBot::LevelPlayer player, std::FILE* out) {
    FlowBot bot(engine, options.firstLevel, options.lastLevel, std::move(player));
    engine.loadSceneNow(options.from);
    // Both ends count, so levels 3 to 5 make 3 and the budget is 3600 + 3 * 21600 = 68400 frames.
    // lastLevel must not be below firstLevel: a negative count would turn into a huge unsigned
    // one.
    auto levels = static_cast<std::uint64_t>(options.lastLevel - options.firstLevel + 1);
    std::uint64_t frames = bot.run(kMenuFrames + levels * kFramesPerLevel);
    if (!bot.finished() && !engine.app().quitRequested()) {
        std::fprintf(stderr,
                     "apexhunt: the run got stuck in \"%s\" at level %d after %llu frames\n",
                     engine.activeSceneName().c_str(), bot.currentLevel(),
                     static_cast<unsigned long long>(frames));
    }
    for (const FlowLevelResult& result : bot.results()) {
        if (options.reportJson) {
            std::fprintf(out, "%s\n", toJson(result).c_str());
        } else {
            printPlain(out, result);
        }
    }
    std::fprintf(out, "%s\n", progressJson(engine, bot.promoShown()).c_str());
    // The bot stops at the first level it does not win, so a run cut short has fewer wins than
    // levels.
    auto won = std::ranges::count_if(bot.results(),
                                     [](const FlowLevelResult& r) { return r.outcome == "won"; });
    return won == static_cast<std::ptrdiff_t>(levels);
}

}  // namespace scenes
