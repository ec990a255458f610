#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "progress/LevelDataCodec.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/progress/ProgressWorld.hpp"

namespace {

using progress_tests::ProgressWorld;

constexpr int kLevels = 400;
constexpr int kRounds = 12;

// In the child: launch, report 0, then credit levels 1, 2, 3, ... one save each, reporting each
// level once its save has returned. Never returns.
[[noreturn]] void saveInALoop(ProgressWorld& world, int reportFd) {
    world.launch();
    auto report = [reportFd](std::int32_t level) {
        if (::write(reportFd, &level, sizeof level) != sizeof level) {
            ::_exit(3);
        }
    };
    report(0);
    for (int level = 1; level < kLevels; ++level) {
        world.engine().prefs().setInt(keys::Complete, level);
        world.store().LevelCompleted(3);
        report(level);
    }
    ::_exit(0);
}

std::vector<std::int32_t> readReports(int fd) {
    std::vector<std::int32_t> levels;
    std::int32_t level = 0;
    while (::read(fd, &level, sizeof level) == sizeof level) {
        levels.push_back(level);
    }
    return levels;
}

// Killed at any moment while saving, the file still holds at least every credit whose save had
// returned: never a torn file, never an older one.
TEST(SaveCrash, AKillDuringASaveNeverLosesACompletedSave) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicros(0, 30'000);
    for (int round = 0; round < kRounds; ++round) {
        ProgressWorld world(kLevels);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveInALoop(world, fds[1]);
        }
        ::close(fds[1]);
        // Wait until the first credit is saved, so the kill lands among the credits' saves.
        std::int32_t firstSaved = -1;
        for (std::int32_t expected : {0, 1}) {
            ASSERT_EQ(::read(fds[0], &firstSaved, sizeof firstSaved),
                      static_cast<ssize_t>(sizeof firstSaved));
            ASSERT_EQ(firstSaved, expected);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        auto reports = readReports(fds[0]);
        ::close(fds[0]);
        const int lastSaved = reports.empty() ? firstSaved : reports.back();

        auto saved = world.saved();
        ASSERT_TRUE(saved.has_value()) << "round " << round << " after level " << lastSaved;
        ASSERT_EQ(saved->Levels.size(), static_cast<std::size_t>(kLevels));
        for (int level = 1; level <= lastSaved; ++level) {
            ASSERT_TRUE(saved->Levels[static_cast<std::size_t>(level)]) << "round " << round;
            ASSERT_EQ(saved->Stars[static_cast<std::size_t>(level - 1)], 3) << "round " << round;
        }
    }
}

}  // namespace
