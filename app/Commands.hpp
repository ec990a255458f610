#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
inline constexpr int kExitUsage = 2;     // also: the data folder or the level table cannot be used
inline constexpr int kExitNotSaved = 3;  // the run went on, but not all it saved reached the disk

// Builds the game for a command, turning a data-folder problem into a message and exit code 2.
std::unique_ptr<engine::Engine> openGame(const CommonOptions& common, int& exitCode);

// The number of levels in the level table, or nothing after saying on stderr why it cannot be
// read (the command then exits with kExitUsage).
std::optional<int> levelTableSize(engine::Engine& game);

// Whether `level` names a level of a table of `levels`; if not, says so on stderr for `option`.
bool checkLevel(const char* option, int level, int levels);

// The exit code of a run that played the game: `exitCode`, unless some of its saves failed
// (each failure is already on stderr), then kExitNotSaved with a line that says so.
int exitAfterSaves(engine::Engine& game, int exitCode);

// --frames: at least one, and not so many that a run could never be waited for.
inline constexpr std::uint64_t kMaxFrames = 1'000'000'000;

}  // namespace app
