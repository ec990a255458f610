/*
 * Prints stored data as tab-separated lines on stdout, one command for the preferences and one for
 * the wallet's balances. Both open the game to reach its stores but step no frame. The callbacks
 * only put the work in run, so common is read after parsing has filled it.
 */
#include <cstdio>
#include <variant>

#include "app/Commands.hpp"
#include "platform/wallet/Wallet.hpp"

namespace app {
namespace {

int printPrefs(const CommonOptions& common) {
    int exitCode = kExitOk;
    auto game = openGame(common, exitCode);
    // Without a game, exitCode holds what openGame left there as the code to exit with.
    if (!game) {
        return exitCode;
    }
    for (const auto& entry : game->prefs().all()) {
        if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
            std::printf("%s\t%d\n", entry.key.c_str(), *i);
        } else {
            // std::get throws when the value is neither an integer nor a string; main would report
            // that and exit with kExitFailure.
            std::printf("%s\t%s\n", entry.key.c_str(), std::get<std::string>(entry.value).c_str());
        }
    }
    return kExitOk;
}

int printWallet(const CommonOptions& common) {
    int exitCode = kExitOk;
    auto game = openGame(common, exitCode);
    if (!game) {
        return exitCode;
    }
    for (const auto& balance : game->services().get<wallet::Wallet>().balances()) {
        std::printf("%s\t%d\n", balance.currency.c_str(), balance.amount);
    }
    return kExitOk;
}

}  // namespace

void addPrefsCommand(CLI::App& app, const CommonOptions& common, CommandRun& run) {
    app.add_subcommand("prefs", "Print every stored preference as KEY<TAB>VALUE")
        ->callback([&common, &run] { run = [&common] { return printPrefs(common); }; });
}

void addWalletCommand(CLI::App& app, const CommonOptions& common, CommandRun& run) {
    app.add_subcommand("wallet", "Print each currency's balance as CURRENCY<TAB>AMOUNT")
        ->callback([&common, &run] { run = [&common] { return printWallet(common); }; });
}

}  // namespace app
