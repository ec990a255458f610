/*
 * Builds an engine on a folder of its own; the folder is declared first, so it exists before the
 * engine and outlives it.
 */
#include "tests/support/TestEngine.hpp"

#include <unistd.h>

#include <atomic>
#include <chrono>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The process id separates test programs running at once, the counter two folders made in the
    // same clock tick.
    path_ = std::filesystem::temp_directory_path() /
            ("apexhunt-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
             std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Without owner rights on the folder its entries could not be removed, so they are added back
    // first.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

TestEngine::TestEngine(std::uint64_t seed) {
    engine::EngineConfig config;
    config.dataDir = dir.path() / "data";
    config.seed = seed;
    engine = std::make_unique<engine::Engine>(std::move(config));
}

}  // namespace testing_support
