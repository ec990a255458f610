// The autoplay flow killed at seeded random moments, as a phone kills an app in the background:
// whatever moment it dies at, every win it was paid for is in the save file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/LevelDataCodec.hpp"
#include "progress/LevelManger.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/support/TestEngine.hpp"

#ifndef APEXHUNT_BINARY
#define APEXHUNT_BINARY "apexhunt"
#endif

namespace {

// A few in every run of the suite; APEXHUNT_KILLED_FLOWS=150 for the long check by hand.
constexpr int kFlowsInTheSuite = 10;
// Levels 1 to 3 take the bot about two seconds here; the kills spread over that and a little
// more.
constexpr int kLatestKillMs = 2500;
// However loaded the machine, the first win comes well before this.
constexpr std::chrono::seconds kFirstCoinsPatience{60};
constexpr std::int32_t kWinReward = 500;

int flowsToKill() {
    const char* asked = std::getenv("APEXHUNT_KILLED_FLOWS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : kFlowsInTheSuite;
}

pid_t startFlow(const std::filesystem::path& dataDir) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(APEXHUNT_BINARY, APEXHUNT_BINARY, "--data-dir", dataDir.c_str(), "sim",
                "--autoplay", "--from", "mainmenu1", "--levels", "1-3", "--report", "json",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

struct Aftermath {
    bool finished = false;  // the flow ended before the kill
    std::int32_t coins = 0;
    std::optional<progress::LevelData> saved;  // none when no save file was written yet
    bool saveDamaged = false;
};

// The coins the wallet file holds right now, as another process sees them; none until the file
// and its table exist.
std::optional<std::int64_t> storedCoins(const std::filesystem::path& dataDir) {
    sqlite3* db = nullptr;
    std::optional<std::int64_t> coins;
    if (sqlite3_open_v2((dataDir / "wallet.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT amount FROM balances WHERE currency = 'coins'", -1,
                               &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            coins = sqlite3_column_int64(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return coins;
}

// Returns the moment the first win's coins are in the wallet file: whatever the game does about
// the win after paying it, it has not done yet.
bool stillRunning(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

void waitForFirstCoins(pid_t pid, const std::filesystem::path& dataDir) {
    const auto giveUp = std::chrono::steady_clock::now() + kFirstCoinsPatience;
    while (std::chrono::steady_clock::now() < giveUp && stillRunning(pid) &&
           storedCoins(dataDir).value_or(0) == 0) {
    }
}

struct KillMoment {
    std::optional<std::chrono::milliseconds> after;  // none: at the first coins
};

Aftermath killAt(const std::filesystem::path& dataDir, KillMoment moment) {
    const pid_t pid = startFlow(dataDir);
    if (moment.after) {
        std::this_thread::sleep_for(*moment.after);
    } else {
        waitForFirstCoins(pid, dataDir);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Aftermath after;
    after.finished = WIFEXITED(status);
    engine::Log log;
    after.coins = wallet::Wallet(dataDir / "wallet.db", log).getCoins(keys::Coins);
    if (auto bytes = engine::Files::readAll(dataDir / progress::LevelManger::kSaveFileName)) {
        after.saved = progress::LevelDataCodec::read(*bytes);
        after.saveDamaged = !after.saved.has_value();
    }
    return after;
}

// Each level of the flow pays 500 once it is won: a balance of k * 500 means k wins paid, and
// level k + 1 must then be open in the save file.
bool nextLevelOpen(const Aftermath& after, int winsPaid) {
    for (int level = 2; level <= winsPaid + 1; ++level) {
        if (!after.saved || after.saved->Levels.size() < static_cast<std::size_t>(level) ||
            !after.saved->Levels[static_cast<std::size_t>(level - 1)]) {
            return false;
        }
    }
    return true;
}

void expectEveryPaidWinSaved(const Aftermath& after, const std::string& which) {
    const int winsPaid = after.coins / kWinReward;
    EXPECT_FALSE(after.saveDamaged) << which;
    EXPECT_EQ(after.coins % kWinReward, 0) << which << ": not only wins paid";
    EXPECT_TRUE(nextLevelOpen(after, winsPaid))
        << which << ": " << winsPaid << " wins paid, the following level locked";
}

TEST(KilledFlow, AWinIsNeverPaidWhileTheFollowingLevelIsStillLocked) {
    std::mt19937 random(16);
    std::uniform_int_distribution<int> delayMs(0, kLatestKillMs);
    const int flows = flowsToKill();
    int killedAfterAWin = 0;
    for (int i = 0; i < flows; ++i) {
        testing_support::TempDir dir;
        const int delay = delayMs(random);
        const Aftermath after = killAt(dir.path(), {std::chrono::milliseconds(delay)});
        expectEveryPaidWinSaved(
            after, "flow " + std::to_string(i) + " killed after " + std::to_string(delay) + " ms");
        killedAfterAWin += after.coins > 0 && !after.finished ? 1 : 0;
    }
    std::printf("%d flows killed, %d of them after a win was paid\n", flows, killedAfterAWin);
}

// Random moments rarely land in the instant after a payment; these kills aim at it.
TEST(KilledFlow, AKillTheMomentTheCoinsArePaidKeepsTheWin) {
    for (int i = 0; i < 3; ++i) {
        testing_support::TempDir dir;
        const Aftermath after = killAt(dir.path(), {});
        EXPECT_EQ(after.coins, kWinReward) << "the kill came too late to test anything";
        expectEveryPaidWinSaved(after, "flow " + std::to_string(i) + " killed at its first coins");
    }
}

}  // namespace
