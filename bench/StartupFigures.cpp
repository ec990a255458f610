// Start-up to the first frame of the main menu, as a player meets it: the whole process from
// spawn to exit after that frame, headless and (with a display) in the window.
#include <cstdio>
#include <cstdlib>

#include "bench/ChildProcess.hpp"
#include "bench/Figure.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr double kStartupBudgetMs = 300.0;
constexpr int kRuns = 9;

double startupMilliseconds(const std::vector<std::string>& arguments) {
    const auto game = bench::gameBinary();
    bench::runChildMilliseconds(game, arguments);  // the first run creates the stores
    return bench::medianMilliseconds(kRuns, [&] { bench::runChildMilliseconds(game, arguments); });
}

std::vector<bench::Figure> startupFigures() {
    testing_support::TempDir dir;
    const std::string data = dir.path().string();
    std::vector<bench::Figure> figures{
        {"startup_headless",
         startupMilliseconds({"--data-dir", data, "sim", "--scene", "mainmenu1", "--frames", "1"}),
         "ms", kStartupBudgetMs}};
    if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == '\0') {
        std::fprintf(stderr, "startup_window skipped: no display (scripts/bench starts Xvfb)\n");
        return figures;
    }
    // Without vsync the first frame is presented at once, and no screenshot is encoded.
    figures.push_back({"startup_window",
                       startupMilliseconds({"--data-dir", data, "play", "--scene", "mainmenu1",
                                            "--frames", "1", "--no-vsync"}),
                       "ms", kStartupBudgetMs});
    return figures;
}

bench::Register registered{"startup", startupFigures};

}  // namespace
