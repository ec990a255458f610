/*
 * Prints the analytics events recorded in the data folder as tab-separated lines on stdout. The
 * game is opened only for its file paths and its log; no frame is stepped.
 */
#include <cstdio>

#include "app/Commands.hpp"
#include "platform/analytics/AnalyticsClient.hpp"

namespace app {
namespace {

int printEvents(const CommonOptions& common) {
    int exitCode = kExitOk;
    auto game = openGame(common, exitCode);
    if (!game) {
        return exitCode;
    }
    analytics::AnalyticsClient client(game->files().resolve(analytics::AnalyticsClient::kFileName),
                                      {}, &game->log());
    for (const auto& e : client.events()) {
        std::printf("%s\t%s\t%s\t%s\t%s\n", e.time.c_str(), e.event.c_str(), e.parameters.c_str(),
                    e.screen.c_str(), e.thread.c_str());
    }
    return kExitOk;
}

}  // namespace

// Parsing only stores the work in `run`. `common` is captured by reference and read when `run` is
// called, so it must outlive this function.
void addEventsCommand(CLI::App& app, const CommonOptions& common, CommandRun& run) {
    app.add_subcommand("events",
                       "Print the recorded analytics events, one per line, as "
                       "TIME<TAB>EVENT<TAB>PARAMETERS<TAB>SCREEN<TAB>THREAD")
        ->callback([&common, &run] { run = [&common] { return printEvents(common); }; });
}

}  // namespace app
