// Start-up to the first frame of the main menu, as a player meets it: headless, the whole process
// from spawn to exit after that frame; in the window (with a display), from the spawn until that
// frame is on the screen (the game prints its frame statistics right after presenting it), and
// the whole process to its exit beside it.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/ChildProcess.hpp"
#include "bench/Figure.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr double kStartupBudgetMs = 300.0;
constexpr double kWindowStartupBudgetMs = 100.0;  // to the first menu frame on the screen
constexpr int kRuns = 9;

// The first run creates the stores and keeps the shader programs; the median of the next ones.
double startupMilliseconds(const std::function<double()>& run) {
    run();
    return bench::medianOf(kRuns, run);
}

double toExitMilliseconds(const std::vector<std::string>& arguments) {
    return startupMilliseconds(
        [&] { return bench::runChildMilliseconds(bench::gameBinary(), arguments); });
}

std::vector<bench::Figure> startupFigures() {
    testing_support::TempDir dir;
    const std::string data = dir.path().string();
    std::vector<bench::Figure> figures{
        {"startup_headless",
         toExitMilliseconds({"--data-dir", data, "sim", "--scene", "mainmenu1", "--frames", "1"}),
         "ms", kStartupBudgetMs}};
    if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == '\0') {
        std::fprintf(stderr, "startup_window skipped: no display (scripts/bench starts Xvfb)\n");
        return figures;
    }
    // Without vsync the first frame is presented at once, and no screenshot is encoded.
    const std::vector<std::string> window{"--data-dir", data,       "play", "--scene",
                                          "mainmenu1",  "--frames", "1",    "--no-vsync"};
    std::vector<std::string> withStats = window;
    withStats.emplace_back("--stats");
    figures.push_back({"startup_window", startupMilliseconds([&] {
                           return bench::runChildMillisecondsUntil(bench::gameBinary(), withStats,
                                                                   "frames:");
                       }),
                       "ms", kWindowStartupBudgetMs});
    figures.push_back({"startup_window_to_exit", toExitMilliseconds(window), "ms", 0.0});
    return figures;
}

bench::Register registered{"startup", startupFigures};

}  // namespace
