/*
 * Stores a score and a coin balance, launches the game again on a full disk, and checks that both
 * values are still there once there is room. The run happens in a forked child on a private tmpfs,
 * and each launch is a fresh game over the same data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "tests/reliability/ForkedRun.hpp"
#include "tests/reliability/PrivateDisk.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using reliability::ChildOutcome;
using reliability::PrivateDisk;

constexpr std::size_t kDiskBytes = 2 * 1024 * 1024;
constexpr std::int32_t kStoredScore = 4321;
constexpr std::int32_t kStoredCoins = 900;

std::unique_ptr<engine::Engine> launch(const std::filesystem::path& folder) {
    scenes::GameOptions options;
    options.dataDir = folder;
    return scenes::makeGame(options);
}

// Looks only at the folder's own entries, not into subfolders; the mark may stand anywhere in a
// name, as in a.corrupt-1.
bool anythingSetAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A launch on a full disk may fail or run without saving, but it never takes the player's
// intact stores for damaged ones: once there is room again, everything is still there.
void launchOnAFullDisk(const std::filesystem::path& folder) {
    std::string why;
    auto disk = PrivateDisk::mount(folder, kDiskBytes, why);
    ASSERT_TRUE(disk.has_value()) << why;
    {
        auto game = launch(folder);
        game->prefs().setInt(keys::TotalScore, kStoredScore);
        game->services().get<wallet::Wallet>().setCoins(keys::Coins, kStoredCoins);
    }
    // The first game is already destroyed here, so nothing of it runs on the full disk.
    disk->fill();
    try {
        auto game = launch(folder);
        game->loadSceneNow("LevelSelect");
        game->runFrames(10);
    } catch (const std::exception& e) {
        // Not a failure by itself: the checks below decide. Death by a signal is not caught here
        // and makes the child report Crashed.
        std::printf("the launch on a full disk failed: %s\n", e.what());
    }
    EXPECT_FALSE(anythingSetAside(folder));
    disk->makeRoom();
    // Declared after disk, so it is destroyed first, while the tmpfs is still mounted.
    auto game = launch(folder);
    EXPECT_EQ(game->prefs().getInt(keys::TotalScore), kStoredScore);
    EXPECT_EQ(game->services().get<wallet::Wallet>().getCoins(keys::Coins), kStoredCoins);
}

TEST(StartupFault, AFullDiskAtLaunchLosesNoStoredValue) {
    if (auto why = PrivateDisk::unavailable(); !why.empty()) {
        GTEST_SKIP() << "needs a private tmpfs mount (root with CAP_SYS_ADMIN): " << why;
    }
    testing_support::TempDir dir;
    EXPECT_EQ(reliability::runInChild([&] { launchOnAFullDisk(dir / "data"); }),
              ChildOutcome::Passed);
}

}  // namespace
