#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Files.hpp"
#include "progress/LevelDataCodec.hpp"
#include "progress/LevelManger.hpp"
#include "progress/Levels.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "tests/reliability/ForkedRun.hpp"
#include "tests/reliability/PrivateDisk.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using reliability::ChildOutcome;
using reliability::PrivateDisk;

// Room for the preference and wallet databases with their journals, and little more.
constexpr std::size_t kDiskBytes = 2 * 1024 * 1024;
constexpr int kFramesAfterFault = 120;

struct SaveFault {
    const char* name;
    void (PrivateDisk::*apply)();
    void (PrivateDisk::*lift)();
    const char* reason;  // what the error line names
};

const SaveFault kSaveFaults[] = {
    {"FullDisk", &PrivateDisk::fill, &PrivateDisk::makeRoom, "No space left on device"},
    {"ReadOnlyFolder", &PrivateDisk::makeReadOnly, &PrivateDisk::makeWritable,
     "Read-only file system"},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SaveFault& c, std::ostream* out) {
    *out << c.name;
}

class SaveFaultTest : public ::testing::TestWithParam<SaveFault> {};

std::vector<std::uint8_t> saveBytes(const std::filesystem::path& folder) {
    return engine::Files::readAll(folder / progress::LevelManger::kSaveFileName)
        .value_or(std::vector<std::uint8_t>{});
}

// Wins `level` as the level controller does: the level is noted under "Complete", the store
// credits it, and the level select comes back.
void win(engine::Engine& game, int level) {
    game.prefs().setInt(keys::Complete, level);
    progress::LevelManger::ins->LevelCompleted(3);
    game.step();
}

bool drawnUnlocked(engine::Engine& game, int level) {
    for (progress::Levels* button : game.findObjectsOfType<progress::Levels>()) {
        if (button->object().name() == std::to_string(level) &&
            !button->object().removalRequested()) {
            return button->btn && button->btn->interactable;
        }
    }
    return false;
}

bool loggedError(engine::Engine& game, const std::string& part) {
    for (const engine::LogLine& line : game.log().lines()) {
        if (line.level == engine::LogLevel::Error && line.text.find("progress not saved") == 0 &&
            line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void playThroughFault(const SaveFault& fault, const std::filesystem::path& folder) {
    std::string why;
    auto disk = PrivateDisk::mount(folder, kDiskBytes, why);
    ASSERT_TRUE(disk.has_value()) << why;
    scenes::GameOptions options;
    options.dataDir = disk->folder();
    auto game = scenes::makeGame(options);
    game->loadSceneNow("LevelSelect");
    game->step();
    win(*game, 1);
    const auto beforeFault = saveBytes(folder);
    ASSERT_TRUE(progress::LevelDataCodec::read(beforeFault).has_value());

    ((*disk).*fault.apply)();
    win(*game, 2);
    game->runFrames(kFramesAfterFault);

    // The old file stays whole, no half-written temporary is left to hold the space, the credit
    // holds for this run and the grid shows it, and the failure is on the log.
    EXPECT_EQ(saveBytes(folder), beforeFault);
    EXPECT_FALSE(std::filesystem::exists(folder / "LevelData.dat.tmp"));
    ASSERT_TRUE(progress::LevelManger::ins);
    EXPECT_TRUE(progress::LevelManger::ins->Levels.at(2));
    EXPECT_EQ(progress::LevelManger::ins->Stars.at(1), 3);
    EXPECT_EQ(game->activeSceneName(), "LevelSelect");
    EXPECT_TRUE(drawnUnlocked(*game, 3));
    EXPECT_TRUE(loggedError(*game, fault.reason)) << "no error line naming " << fault.reason;

    // Once the disk works again the next save carries the credit made while it did not.
    ((*disk).*fault.lift)();
    win(*game, 3);
    auto saved = progress::LevelDataCodec::read(saveBytes(folder));
    ASSERT_TRUE(saved.has_value());
    for (int level : {2, 3, 4}) {
        EXPECT_TRUE(saved->Levels.at(static_cast<std::size_t>(level - 1))) << "level " << level;
    }
    EXPECT_EQ(saved->Stars.at(1), 3);
    EXPECT_EQ(saved->Stars.at(2), 3);
}

TEST_P(SaveFaultTest, ProgressIsKeptAndTheGameGoesOn) {
    if (auto why = PrivateDisk::unavailable(); !why.empty()) {
        GTEST_SKIP() << "needs a private tmpfs mount (root with CAP_SYS_ADMIN): " << why;
    }
    testing_support::TempDir dir;
    const SaveFault fault = GetParam();
    EXPECT_EQ(reliability::runInChild([&] { playThroughFault(fault, dir / "data"); }),
              ChildOutcome::Passed);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(kSaveFaults),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
