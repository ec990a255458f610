// Saving "LevelData.dat" as the progress store does (encode, temporary file, fsync, rename,
// fsync of the folder) and loading it back (read, decode), for the full 25-level table.
#include <stdexcept>

#include "bench/Figure.hpp"
#include "platform/engine/Files.hpp"
#include "progress/LevelDataCodec.hpp"
#include "progress/LevelManger.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr double kSaveBudgetMs = 50.0;
constexpr double kLoadBudgetMs = 5.0;
constexpr int kLevels = 25;
constexpr int kRepeats = 41;

// Gives 1, 2 and 3 stars in turn to the first twelve levels (i = 3 starts again at 1) and leaves
// the other thirteen at 0 and false, so both vectors are full length but only partly filled.
progress::LevelData someProgress() {
    std::vector<std::int32_t> stars(kLevels, 0);
    std::vector<bool> levels(kLevels, false);
    for (int i = 0; i < 12; ++i) {
        stars[static_cast<std::size_t>(i)] = 1 + i % 3;
        levels[static_cast<std::size_t>(i)] = true;
    }
    return {stars, 0, levels, false};
}

std::vector<bench::Figure> saveFigures() {
    testing_support::TempDir dir;
    const auto file = dir / progress::LevelManger::kSaveFileName;
    const progress::LevelData data = someProgress();
    // Each pass after the first replaces the file the previous pass left. A failed write throws,
    // so it never counts as a fast save.
    const double saveMs = bench::medianMilliseconds(kRepeats, [&] {
        if (!engine::Files::writeAtomic(file, progress::LevelDataCodec::write(data))) {
            throw std::runtime_error("LevelData.dat not written");
        }
    });
    // Must follow the saves, since it reads the file they left in the temporary folder. The
    // comparison with the original data is part of the measured time.
    const double loadMs = bench::medianMilliseconds(kRepeats, [&] {
        auto bytes = engine::Files::readAll(file);
        if (!bytes || progress::LevelDataCodec::read(*bytes) != data) {
            throw std::runtime_error("LevelData.dat did not read back");
        }
    });
    return {{"save", saveMs, "ms", kSaveBudgetMs}, {"load", loadMs, "ms", kLoadBudgetMs}};
}

bench::Register registered{"save", saveFigures};

}  // namespace
