/*
 * Checks how a damaged file is set aside: it is moved to a copy beside it with ".corrupt-" in the
 * name, its side files go with it, and older copies are dropped. Failure shows as an empty result
 * with an error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/DamagedFile.hpp"
#include "platform/engine/Files.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TempDir;

// A failed ASSERT_TRUE returns from this helper only; the calling test is marked as failed but
// runs on.
void writeText(const std::filesystem::path& path, const std::string& text) {
    ASSERT_TRUE(engine::Files::writeAtomic(path, text));
}

// What the copies beside `name` hold, in no particular order of files.
std::vector<std::string> copiesOf(const TempDir& dir, const std::string& name, bool sides) {
    std::vector<std::string> held;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string file = entry.path().filename().string();
        // A side copy starts with the same prefix as the main one, so the ending is what tells
        // them apart.
        const bool side = file.ends_with("-wal");
        if (file.starts_with(name + ".corrupt-") && side == sides) {
            // An unreadable copy counts as "?", which fails the comparison instead of going
            // unnoticed.
            held.push_back(engine::Files::readText(entry.path()).value_or("?"));
        }
    }
    // Directory order is unspecified, so sorting is needed before comparing with a fixed list.
    std::sort(held.begin(), held.end());
    return held;
}

TEST(DamagedFile, KeepsTheNewestCopiesByteForByteWithTheirSideFiles) {
    TempDir dir;
    const auto file = dir / "store.db";
    for (int i = 1; i <= 5; ++i) {
        writeText(file, "damage " + std::to_string(i));
        writeText(dir / "store.db-wal", "journal " + std::to_string(i));
        std::string error;
        auto copy = engine::DamagedFile::setAside(file, error, {"-wal"});
        ASSERT_TRUE(copy.has_value()) << error;
        EXPECT_EQ(engine::Files::readText(*copy), "damage " + std::to_string(i));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // Five set aside within the same second or two: the three newest stay, the journals with them.
    EXPECT_EQ(copiesOf(dir, "store.db", false),
              (std::vector<std::string>{"damage 3", "damage 4", "damage 5"}));
    EXPECT_EQ(copiesOf(dir, "store.db", true),
              (std::vector<std::string>{"journal 3", "journal 4", "journal 5"}));
}

TEST(DamagedFile, AFileThatCannotBeMovedStaysWithAReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::DamagedFile::setAside(dir / "missing.dat", error).has_value());
    EXPECT_NE(error.find("missing.dat"), std::string::npos) << error;
}

}  // namespace
