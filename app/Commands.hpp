#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "scenes/Game.hpp"

namespace app {

// Options every subcommand shares.
struct CommonOptions {
    std::string dataDir;
    std::uint64_t seed = 1;
    std::string adServer;
    bool verbose = false;

    scenes::GameOptions gameOptions() const;
};

// A subcommand's work; its return value is the exit code.
using CommandRun = std::function<int()>;

// Each adds its subcommand to the app and sets `run` for when it is chosen.
void addSimCommand(CLI::App& app, const CommonOptions& common, CommandRun& run);
void addPrefsCommand(CLI::App& app, const CommonOptions& common, CommandRun& run);
void addWalletCommand(CLI::App& app, const CommonOptions& common, CommandRun& run);
void addEventsCommand(CLI::App& app, const CommonOptions& common, CommandRun& run);
void addPlayCommand(CLI::App& app, const CommonOptions& common, CommandRun& run);

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;  // also: the data folder cannot be used

// Builds the game for a command, turning a data-folder problem into a message and exit code 2.
std::unique_ptr<engine::Engine> openGame(const CommonOptions& common, int& exitCode);

}  // namespace app
