/*
 * Plays the game headless at a fixed frame time, in one of three ways: a bot going through the
 * whole flow, a bot on a single level, or a scene stepped for a number of frames. addSimCommand
 * only binds the options and stores the work in run; runSim does that work once parsing is over.
 * There a bad scene, level or range ends the command with a usage code before the run starts, and
 * the exit code of a finished run goes through exitAfterSaves.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/Commands.hpp"
#include "app/LevelAutoplay.hpp"
#include "platform/engine/OffThread.hpp"
#include "platform/net/Download.hpp"
#include "scenes/FlowLevelPlayer.hpp"
#include "scenes/FlowReport.hpp"
#include "scenes/FlowRun.hpp"

namespace app {
namespace {

struct SimOptions {
    std::string scene;
    std::uint64_t frames = 600;
    bool autoplay = false;
    std::string from;            // with --autoplay: the whole flow from this scene
    std::string levels = "1-1";  // with --from: the levels to play
    std::string report;          // "json"
    int level = 0;               // with --autoplay: play this one level
    // Tells --level 0 from no --level at all, since level is 0 in both cases; a given 0 then
    // reaches checkLevel.
    bool levelGiven = false;
};

int runFlow(engine::Engine& game, const SimOptions& sim, int levelCount) {
    // The range includes both ends, so the default 1-1 plays a single level. Complaints go to
    // stderr, which leaves stdout to the report.
    auto range = scenes::parseLevelRange(sim.levels, levelCount);
    if (!range) {
        std::fprintf(stderr,
                     "apexhunt: --levels wants A-B with 1 <= A <= B <= %d (the level table's), not "
                     "\"%s\"\n",
                     levelCount, sim.levels.c_str());
        return kExitUsage;
    }
    scenes::FlowRunOptions flow{sim.from, range->first, range->second, sim.report == "json"};
    return scenes::runAutoplayFlow(game, flow, scenes::levelBotPlayer(), stdout) ? kExitOk
                                                                                 : kExitFailure;
}

int runSim(const CommonOptions& common, const SimOptions& sim) {
    int exitCode = kExitOk;
    auto game = openGame(common, exitCode);
    if (!game) {
        return exitCode;
    }
    const std::optional<int> levelCount = levelTableSize(*game);
    if (!levelCount) {
        return kExitUsage;
    }
    // --from wins over --level when both are given, and neither of the two bot runs is handed the
    // frame count.
    if (sim.autoplay && !sim.from.empty()) {
        if (!game->hasScene(sim.from)) {
            std::fprintf(stderr, "apexhunt: no scene named \"%s\"\n", sim.from.c_str());
            return kExitUsage;
        }
        return exitAfterSaves(*game, runFlow(*game, sim, *levelCount));
    }
    if (sim.autoplay && sim.levelGiven) {
        if (!checkLevel("--level", sim.level, *levelCount)) {
            return kExitUsage;
        }
        return exitAfterSaves(*game,
                              runLevelAutoplay(*game, {sim.level, sim.report == "json"}, stdout));
    }
    if (!game->hasScene(sim.scene)) {
        std::fprintf(stderr, "apexhunt: no scene named \"%s\"\n", sim.scene.c_str());
        return kExitUsage;
    }
    game->loadSceneNow(sim.scene);
    for (std::uint64_t i = 0; i < sim.frames && !game->app().quitRequested(); ++i) {
        game->step();
        // Downloads (the ad file, promotion images) and the work on what they bring (parsing,
        // decoding) run in real time on threads of their own.
        if (net::Download::inFlight() > 0 || engine::OffThread::inFlight() > 0) {
            // Steps otherwise run as fast as the machine allows, so a download of half a second
            // could outlast the whole run. Sleeping a sixtieth of a second per step makes it span
            // about 30 frames instead.
            std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60.0));
        }
    }
    return exitAfterSaves(*game, kExitOk);
}

}  // namespace

void addSimCommand(CLI::App& app, const CommonOptions& common, CommandRun& run) {
    // CLI11 writes into these fields during parsing, after this function has returned, so the
    // lambdas share ownership of them. common and run are held by reference and must outlive the
    // callback.
    auto sim = std::make_shared<SimOptions>();
    CLI::App* cmd = app.add_subcommand("sim", "Run the game headless at a fixed frame time");
    cmd->add_option("--scene", sim->scene, "Scene to start in");
    cmd->add_option("--frames", sim->frames, "Frames to run, 1 to 10^9")
        ->check(CLI::Range(std::uint64_t{1}, kMaxFrames))
        ->capture_default_str();
    auto* autoplay = cmd->add_flag("--autoplay", sim->autoplay, "Let a bot play");
    cmd->add_option("--from", sim->from,
                    "With --autoplay: play the whole game from this scene (mainmenu1), pressing "
                    "the buttons a player would");
    cmd->add_option("--level", sim->level,
                    "With --autoplay: play this level of the level table in GamePlay")
        ->needs(autoplay)
        ->each([sim](const std::string&) { sim->levelGiven = true; });
    cmd->add_option("--levels", sim->levels, "With --from: the levels to play, A-B")
        ->capture_default_str();
    cmd->add_option("--report", sim->report,
                    "json: one JSON line per level and a closing one with coins and progress")
        ->check(CLI::IsMember({"json"}));
    cmd->callback([&common, sim, &run] { run = [&common, sim] { return runSim(common, *sim); }; });
}

}  // namespace app
