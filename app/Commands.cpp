#include "app/Commands.hpp"

#include <cstdio>
#include <stdexcept>

#include "platform/engine/Files.hpp"

namespace app {

scenes::GameOptions CommonOptions::gameOptions() const {
    scenes::GameOptions options;
    options.dataDir =
        dataDir.empty() ? engine::Files::defaultDataDir() : std::filesystem::path(dataDir);
    options.seed = seed;
    options.adServer = adServer;
    options.verbose = verbose;
    return options;
}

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

}  // namespace app
