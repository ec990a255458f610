/*
 * Helpers the subcommands share to open the game, check a level and settle the exit code.
 * Exceptions from building the game or reading the level table stop here: each becomes one line on
 * stderr and a null or empty result, which the caller has to test before going on.
 */
#include "app/Commands.hpp"

#include <cstdio>
#include <stdexcept>

#include "platform/engine/Files.hpp"
#include "scenes/FlowReport.hpp"

namespace app {

scenes::GameOptions CommonOptions::gameOptions() const {
    scenes::GameOptions options;
    options.dataDir =
        dataDir.empty() ? engine::Files::defaultDataDir() : std::filesystem::path(dataDir);
    options.seed = seed;
    options.adServer = adServer;
    // Errors reach the terminal on every run; -v adds the rest of the log.
    options.logEcho = verbose ? engine::LogEcho::All : engine::LogEcho::Errors;
    return options;
}

// The options are built inside the try as well, so a failure to find the default data folder is
// reported the same way.
std::unique_ptr<engine::Engine> openGame(const CommonOptions& common, int& exitCode) {
    try {
        exitCode = kExitOk;
        return scenes::makeGame(common.gameOptions());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "apexhunt: %s\n", e.what());
        exitCode = kExitUsage;
        return nullptr;
    }
}

std::optional<int> levelTableSize(engine::Engine& game) {
    try {
        return scenes::levelCount(game);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "apexhunt: %s\n", e.what());
        return std::nullopt;
    }
}

bool checkLevel(const char* option, int level, int levels) {
    // Levels count from 1, so a table of 0 levels accepts none.
    if (level >= 1 && level <= levels) {
        return true;
    }
    std::fprintf(stderr, "apexhunt: %s wants a level from 1 to %d (the level table's), not %d\n",
                 option, levels, level);
    return false;
}

// Failed saves outrank the run's own result: a run that ended with 1 also exits with 3.
int exitAfterSaves(engine::Engine& game, int exitCode) {
    const int failed = scenes::failedSaves(game);
    if (failed == 0) {
        return exitCode;
    }
    std::fprintf(stderr, "apexhunt: %d save%s did not reach the data folder %s\n", failed,
                 failed == 1 ? "" : "s", game.files().dataDir().string().c_str());
    return kExitNotSaved;
}

}  // namespace app
