/*
 * Sets up an engine for the game from the options of a run and the settings files. makeGame
 * completes the configuration first, since the engine takes it over by move, then logs the
 * settings' notes, provides the wallet and registers the scenes. The asset folder is kept in the
 * settings as assets.dir, where levelCount reads it back to find levels.json.
 */
#include "scenes/Game.hpp"

#include <cstdlib>
#include <limits>

#include "platform/wallet/Wallet.hpp"
#include "scenes/gameplay/LevelTable.hpp"

#ifndef APEX_SOURCE_DATA_DIR
#define APEX_SOURCE_DATA_DIR "data"
#endif

namespace scenes {

std::filesystem::path defaultAssetDir() {
    // An empty variable counts as unset and falls back to the built-in folder.
    if (const char* env = std::getenv("APEXHUNT_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    return APEX_SOURCE_DATA_DIR;
}

std::unique_ptr<engine::Engine> makeGame(const GameOptions& options) {
    engine::EngineConfig config;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    std::filesystem::path assets = options.assetDir.empty() ? defaultAssetDir() : options.assetDir;
    config.settings.set("assets.dir", assets.string());
    config.settings.mergeFile(assets / "settings.json");
    config.settings.mergeFile(options.dataDir / "settings.json");
    if (!options.adServer.empty()) {
        // Set after both files are merged, so that neither can replace the address given for this
        // run.
        config.settings.set("ads.server", options.adServer);
    }
    config.packageId = config.settings.getString("app.packageId", "com.apexhunt.game");
    config.logEcho = options.logEcho;

    auto game = std::make_unique<engine::Engine>(std::move(config));
    // The notes are logged only now because the log belongs to the engine.
    for (const std::string& note : game->settings().notes()) {
        game->log().error(note);
    }
    auto startingCoins = static_cast<std::int32_t>(game->settings().getInt(
        "wallet.startingCoins", 0, 0, std::numeric_limits<std::int32_t>::max()));
    game->services().provide(std::make_shared<wallet::Wallet>(game->files().resolve("wallet.db"),
                                                              game->log(), startingCoins));
    registerScenes(*game);
    return game;
}

int levelCount(engine::Engine& game) {
    const std::filesystem::path file =
        std::filesystem::path(game.settings().getString("assets.dir", "data")) / "levels.json";
    return static_cast<int>(gameplay::LevelTable::load(file).levels.size());
}

}  // namespace scenes
