#include <cstdio>
#include <memory>

#include "app/Commands.hpp"

namespace app {
namespace {

struct SimOptions {
    std::string scene;
    std::uint64_t frames = 600;
};

int runSim(const CommonOptions& common, const SimOptions& sim) {
    int exitCode = kExitOk;
    auto game = openGame(common, exitCode);
    if (!game) {
        return exitCode;
    }
    if (!game->hasScene(sim.scene)) {
        std::fprintf(stderr, "apexhunt: no scene named \"%s\"\n", sim.scene.c_str());
        return kExitUsage;
    }
    game->loadSceneNow(sim.scene);
    for (std::uint64_t i = 0; i < sim.frames && !game->app().quitRequested(); ++i) {
        game->step();
    }
    return kExitOk;
}

}  // namespace

void addSimCommand(CLI::App& app, const CommonOptions& common, CommandRun& run) {
    auto sim = std::make_shared<SimOptions>();
    CLI::App* cmd = app.add_subcommand("sim", "Run the game headless at a fixed frame time");
    cmd->add_option("--scene", sim->scene, "Scene to start in")->required();
    cmd->add_option("--frames", sim->frames, "Frames to run")->capture_default_str();
    cmd->callback([&common, sim, &run] { run = [&common, sim] { return runSim(common, *sim); }; });
}

}  // namespace app
