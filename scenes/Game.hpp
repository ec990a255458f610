#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"

namespace scenes {

// What the command line (or a test) decides about a run of the game.
struct GameOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;  // the shipped data/ folder
    std::uint64_t seed = 1;
    std::string adServer;  // overrides the ad-file base address when set
    bool headless = true;
    engine::LogEcho logEcho = engine::LogEcho::None;  // which log lines also go to stderr
};

// The shipped data/ folder: beside the binary's source tree, or $APEXHUNT_ASSETS.
std::filesystem::path defaultAssetDir();

// An engine with the game's services provided and every scene registered. Throws
// std::runtime_error when the data folder cannot be used.
std::unique_ptr<engine::Engine> makeGame(const GameOptions& options);

// How many levels the game's level table holds. Throws std::runtime_error naming the file when
// the table cannot be read: without it no level can be played.
int levelCount(engine::Engine& game);

// Registers every scene of the game by its name.
void registerScenes(engine::Engine& engine);

}  // namespace scenes
