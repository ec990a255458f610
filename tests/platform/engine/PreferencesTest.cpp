/*
 * Checks the key-value store that Preferences keeps in an SQLite file: typed reads with defaults,
 * persistence, grouped and background writes, and recovery from a damaged file. Most tests write
 * through one Preferences, close it at the end of an inner block and read through a second one, so
 * that the values must come from the file. Others go around the class, counting commits in the
 * write-ahead log, holding the write lock or inserting rows with raw SQL. One test covers an
 * engine whose data folder cannot be used.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/engine/Log.hpp"
#include "platform/engine/Preferences.hpp"
#include "tests/support/DatabaseWriteLock.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TempDir;

TEST(Preferences, AbsentKeysReadAsTheCallersDefault) {
    TempDir dir;
    engine::Log log;
    engine::Preferences prefs(dir / "prefs.db", log);
    EXPECT_EQ(prefs.getInt("CurrentLevel"), 0);
    EXPECT_EQ(prefs.getInt("Policy", 1), 1);
    EXPECT_EQ(prefs.getString("ID_2"), "");
    prefs.setString("ID_2", "unit");
    EXPECT_EQ(prefs.getInt("ID_2", 5), 5);  // a text is not an integer
    prefs.setInt("ID_2", 3);                // and the last write decides the type
    EXPECT_EQ(prefs.getString("ID_2"), "");
    EXPECT_EQ(prefs.getInt("ID_2"), 3);
}

TEST(Preferences, SurviveClosingAndReopening) {
    TempDir dir;
    engine::Log log;
    {
        engine::Preferences prefs(dir / "prefs.db", log);
        prefs.setInt("PlayerIndex", 3);
        prefs.setInt("TotalScore", -20);
        prefs.setString("storeLink0", "market://details?id=x");
    }
    engine::Preferences reopened(dir / "prefs.db", log);
    EXPECT_EQ(reopened.getInt("PlayerIndex"), 3);
    EXPECT_EQ(reopened.getInt("TotalScore"), -20);
    EXPECT_EQ(reopened.getString("storeLink0"), "market://details?id=x");
    EXPECT_EQ(reopened.all().size(), 3u);
}

TEST(Preferences, KeysAndValuesAreDataNeverSql) {
    TempDir dir;
    engine::Log log;
    // In a statement built by joining strings, the quote would end the literal and the rest would
    // run as SQL. It is used both as a key and as a value.
    const std::string hostile = "x'); DROP TABLE prefs;--";
    {
        engine::Preferences prefs(dir / "prefs.db", log);
        prefs.setInt(hostile, 7);
        prefs.setString("Policy'--", hostile);
        // Must stay separate from "Policy'--": if the quote cut that key short, both writes would
        // land on the same entry.
        prefs.setInt("Policy", 2);
    }
    engine::Preferences reopened(dir / "prefs.db", log);
    EXPECT_EQ(reopened.getInt(hostile), 7);
    EXPECT_EQ(reopened.getString("Policy'--"), hostile);
    EXPECT_EQ(reopened.getInt("Policy", 1), 2);
}

// Commits in the database's write-ahead log: frames whose "database size after commit" field is
// set. Each commit is one sync to disk.
std::size_t walCommits(const std::filesystem::path& db) {
    // If the log does not exist the stream fails to open, the vector stays empty and the size
    // check below returns 0.
    std::ifstream in(db.string() + "-wal", std::ios::binary);
    std::vector<unsigned char> wal((std::istreambuf_iterator<char>(in)), {});
    // The log's header fields are big-endian. Each byte is widened to 32 unsigned bits first, so
    // that shifting a high byte by 24 cannot overflow a signed int.
    auto be32 = [&wal](std::size_t at) {
        return (std::uint32_t{wal[at]} << 24) | (std::uint32_t{wal[at + 1]} << 16) |
               (std::uint32_t{wal[at + 2]} << 8) | std::uint32_t{wal[at + 3]};
    };
    if (wal.size() < 32) {
        return 0;
    }
    // The file header takes 32 bytes and holds the page size at offset 8. Each frame is a 24-byte
    // header plus one page, so 4096-byte pages give frames of 4120 bytes.
    const std::size_t frame = 24 + be32(8);
    std::size_t commits = 0;
    // The bound leaves out a partly written frame at the end of the file.
    for (std::size_t at = 32; at + frame <= wal.size(); at += frame) {
        // Only the last frame of a transaction has this field set, so a transaction that changes
        // three pages adds three frames but counts once.
        commits += be32(at + 4) != 0 ? 1 : 0;
    }
    return commits;
}

TEST(Preferences, AGroupOfWritesIsOneCommitAndReadsBackWhole) {
    TempDir dir;
    engine::Log log;
    const auto file = dir / "prefs.db";
    std::vector<engine::Preferences::Entry> group;
    for (int n = 0; n < 20; ++n) {
        group.push_back({"ID_" + std::to_string(n), "unit-" + std::to_string(n)});
    }
    group.push_back({"Imageclick_0", std::int32_t{1}});
    {
        engine::Preferences prefs(file, log);
        prefs.setString("Policy", "before");
        // Counted while the store is open, because SQLite normally folds the log into the database
        // and deletes it when the last connection closes. Taking the difference leaves out the
        // commits made by setup and the first write.
        const std::size_t before = walCommits(file);
        prefs.setAll(group);
        EXPECT_EQ(walCommits(file), before + 1);
        EXPECT_EQ(prefs.getString("ID_19"), "unit-19");
        prefs.setString("ID_0", "one");
        prefs.setString("ID_1", "two");
        // One commit for the group of 21 entries and one for each of the two single writes.
        EXPECT_EQ(walCommits(file), before + 3) << "single writes commit one by one";
    }
    engine::Preferences reopened(file, log);
    EXPECT_EQ(reopened.getString("ID_0"), "one");
    EXPECT_EQ(reopened.getString("ID_7"), "unit-7");
    EXPECT_EQ(reopened.getInt("Imageclick_0"), 1);
    // Twenty ID_ keys, Imageclick_0 and Policy; rewriting ID_0 and ID_1 replaces their entries
    // instead of adding any.
    EXPECT_EQ(reopened.all().size(), 22u);
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 0u);
}

TEST(Preferences, BackgroundGroupsReadAtOnceAndReachTheFileInTheOrderOfWrites) {
    TempDir dir;
    engine::Log log;
    const auto file = dir / "prefs.db";
    {
        engine::Preferences prefs(file, log);
        prefs.setAllInBackground({{"ID_0", std::string("first")}, {"ID_1", std::string("kept")}});
        EXPECT_EQ(prefs.getString("ID_0"), "first");
        // The group holding "first" may still be waiting at this point. If it reached the file
        // after this write, the reopened store would read "first".
        prefs.setString("ID_0", "later");
        prefs.setAllInBackground({{"ImageName_0", std::string("a.png")}});
        prefs.setAllInBackground({{"ImageName_0", std::string("b.png")}});
        EXPECT_EQ(prefs.getString("ImageName_0"), "b.png");
    }  // closing commits what still waits
    engine::Preferences reopened(file, log);
    EXPECT_EQ(reopened.getString("ID_0"), "later") << "a later write wins on disk too";
    EXPECT_EQ(reopened.getString("ID_1"), "kept");
    EXPECT_EQ(reopened.getString("ImageName_0"), "b.png");
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 0u);
}

// The caller never waits for the disk: with the file's write lock held elsewhere, a background
// group returns at once and is committed once the lock goes. Committed in the caller's thread,
// it would wait out the lock's time limit and fail.
TEST(Preferences, ABackgroundGroupDoesNotWaitForABusyFile) {
    TempDir dir;
    engine::Log log;
    const auto file = dir / "prefs.db";
    engine::Preferences prefs(file, log);
    prefs.setString("Policy", "before");
    testing_support::DatabaseWriteLock lock(file);
    prefs.setAllInBackground({{"ID_0", std::string("unit")}});
    // Read back while the file is locked, so the value has to be served before it is committed.
    EXPECT_EQ(prefs.getString("ID_0"), "unit");
    EXPECT_EQ(lock.committedText("ID_0"), std::nullopt) << "nothing committed under the lock";
    lock.release();
    // Must come after the release: flush() waits for the queued group, which cannot be committed
    // while the lock is held.
    prefs.flush();
    EXPECT_EQ(lock.committedText("ID_0"), "unit");
    EXPECT_EQ(prefs.failedWrites(), 0);
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 0u);
}

TEST(Preferences, DamagedFileIsSetAsideAndTheGameStartsOnDefaults) {
    TempDir dir;
    engine::Log log;
    {
        std::ofstream junk(dir / "prefs.db", std::ios::binary);
        // These bytes lack the header every SQLite database begins with, so the file cannot be
        // opened as one.
        junk << std::string(8192, 'x');
    }
    engine::Preferences prefs(dir / "prefs.db", log);
    EXPECT_EQ(prefs.getInt("Policy", 1), 1);
    // ASSERT, because the next line dereferences the optional path.
    ASSERT_TRUE(prefs.database().setAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*prefs.database().setAside()));
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1u);
    prefs.setInt("Policy", 2);
    // The store still takes writes after the damaged file has been moved out of the way.
    EXPECT_EQ(prefs.getInt("Policy", 1), 2);
}

TEST(DataFolder, MissingOrUnwritableFolderIsAClearError) {
    engine::EngineConfig config;
    // On Linux /proc is provided by the kernel and refuses new folders even to root, so the
    // failure does not depend on who runs the test.
    config.dataDir = "/proc/apexhunt-cannot-exist";
    try {
        engine::Engine e(std::move(config));
        FAIL() << "an engine on an unusable data folder was created";
    } catch (const std::runtime_error& err) {
        EXPECT_NE(std::string(err.what()).find("/proc/apexhunt-cannot-exist"), std::string::npos);
    }
}

// Another program, or a hand edit, may store an integer past 32 bits: it reads as the nearest
// limit, never as whatever its low bits happen to say.
TEST(Preferences, IntegersPastThirtyTwoBitsStopAtTheLimit) {
    TempDir dir;
    engine::Log log;
    { engine::Preferences made(dir / "prefs.db", log); }
    sqlite3* db = nullptr;
    // The table has to exist before the insert, which is why a Preferences was opened and closed
    // first.
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('TotalScore', 99999999999, NULL),"
                           " ('PlayerScore', -99999999999, NULL), ('PlayerIndex', 3, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    engine::Preferences prefs(dir / "prefs.db", log);
    // The low 32 bits of 99999999999 are 1215752191, a believable score, so plain truncation would
    // go unnoticed.
    EXPECT_EQ(prefs.getInt("TotalScore"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.getInt("PlayerScore"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.getInt("PlayerIndex"), 3);
}

}  // namespace
