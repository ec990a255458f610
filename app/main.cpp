/*
 * Parses the command line and runs the one subcommand it names. The callback of the parsed
 * subcommand fills run, which is called only after parsing has succeeded. Errors of parsing and
 * errors of the run are therefore caught apart and end in different exit codes.
 */
#include <cstdio>
#include <exception>

#include "app/Commands.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Apex Hunt: a predator on the loose on the beach and in the village."};
    cli.require_subcommand(1);
    app::CommonOptions common;
    cli.add_option("--data-dir", common.dataDir,
                   "Folder for saved progress, preferences, coins and caches "
                   "(default: $XDG_DATA_HOME/apexhunt)");
    cli.add_option("--seed", common.seed, "Seed of the game's random numbers")
        ->capture_default_str();
    cli.add_option("--ad-server", common.adServer,
                   "Base address of the ad-file server (http://, https:// or file://)");
    cli.add_flag("-v,--verbose", common.verbose,
                 "Print every log line to stderr, not only the errors");
    // Lets the shared options stand after the subcommand too, as in sim --seed 7. Subcommands
    // inherit this setting when they are added, so it has to come before the adders.
    cli.fallthrough();

    app::CommandRun run;
    app::addSimCommand(cli, common, run);
    app::addPrefsCommand(cli, common, run);
    app::addWalletCommand(cli, common, run);
    app::addEventsCommand(cli, common, run);
    app::addPlayCommand(cli, common, run);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, with code 0; CLI11's other codes all
        // become kExitUsage.
        return cli.exit(e) == 0 ? app::kExitOk : app::kExitUsage;
    }
    try {
        return run ? run() : app::kExitUsage;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "apexhunt: %s\n", e.what());
        return app::kExitFailure;
    }
}
