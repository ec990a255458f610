/*
 * Checks coin balances kept in an SQLite file: clamping, saving, recovery from a damaged file and
 * failed writes. Each file test works in its own temporary directory and opens the same path
 * again, or changes it from outside, to see what was really stored. The log is part of the result,
 * since damage and lost writes must be reported there.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>

#include "platform/engine/Log.hpp"
#include "platform/wallet/Wallet.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TempDir;
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

TEST(Wallet, AddClampsAtZeroAndReturnsTheNewBalance) {
    TempDir dir;
    engine::Log log;
    wallet::Wallet w(dir / "wallet.db", log);
    EXPECT_EQ(w.getCoins("coins"), 0);
    w.setCoins("coins", 600);
    // 600 - 1000 would be -400; the return value is the clamped balance, not the raw sum.
    EXPECT_EQ(w.addCoins("coins", -1000), 0);
    EXPECT_EQ(w.getCoins("coins"), 0);
    EXPECT_EQ(w.addCoins("coins", 500), 500);
    w.setCoins("coins", -5);
    EXPECT_EQ(w.getCoins("coins"), 0);
}

TEST(Wallet, SumsSaturateAtTheThirtyTwoBitLimits) {
    struct Case {
        std::int32_t balance, delta, expected;
    };
    // The first two sums overflow 32 bits and must stop at the maximum instead of wrapping to a
    // negative number. The pair 1000 and 999 sits on either side of the exact zero.
    const Case cases[] = {
        {kMax - 10, 500, kMax},
        {kMax, kMax, kMax},
        {0, std::numeric_limits<std::int32_t>::min(), 0},
        {1000, -1000, 0},
        {999, -1000, 0},
        {1000, 200, 1200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wallet::Wallet::clampedSum(c.balance, c.delta), c.expected)
            << c.balance << " + " << c.delta;
    }
}

TEST(Wallet, BalancesSurviveReopeningAndStartFromTheConfiguredAmount) {
    TempDir dir;
    engine::Log log;
    {
        // The inner scope destroys this wallet before the next one opens, so the later balances
        // have to come from the file.
        wallet::Wallet w(dir / "wallet.db", log, 250);
        EXPECT_EQ(w.getCoins("coins"), 250);
        EXPECT_EQ(w.addCoins("coins", 500), 750);
        w.setCoins("gems", 3);
    }
    wallet::Wallet reopened(dir / "wallet.db", log, 250);
    // 250 + 500 = 750: the starting amount applies to a new balance and isn't added again on
    // reopening.
    EXPECT_EQ(reopened.getCoins("coins"), 750);
    EXPECT_EQ(reopened.getCoins("gems"), 3);
    EXPECT_EQ(reopened.balances().size(), 2u);
}

}  // namespace

namespace {

TEST(Wallet, DamagedFileIsSetAsideAndTheBalanceStartsOver) {
    TempDir dir;
    engine::Log log;
    {
        std::ofstream junk(dir / "wallet.db", std::ios::binary);
        // Begins like an SQLite header, then fills the rest with bytes that don't form a valid
        // database.
        junk << "SQLite format 3" << std::string(5000, '\x7f');
    }
    wallet::Wallet w(dir / "wallet.db", log, 100);
    EXPECT_EQ(w.getCoins("coins"), 100);
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1u);
    EXPECT_EQ(w.addCoins("coins", 500), 600);
    wallet::Wallet reopened(dir / "wallet.db", log, 100);
    // Shows that a working file took the damaged one's place: 100 + 500 was saved and read back.
    EXPECT_EQ(reopened.getCoins("coins"), 600);
}

// A write that does not reach the file is counted and logged with the file's name, and the
// balance still holds for the run.
TEST(Wallet, AFailedWriteIsCountedAndNamesTheFile) {
    TempDir dir;
    engine::Log log;
    wallet::Wallet w(dir / "wallet.db", log);
    w.setCoins("coins", 100);
    EXPECT_EQ(w.failedWrites(), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "wallet.db").c_str(), &other), SQLITE_OK);
    // Removing the table through a second connection makes the wallet's next save fail while its
    // own connection stays open.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE balances", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(w.addCoins("coins", 500), 600);
    EXPECT_EQ(w.getCoins("coins"), 600);
    EXPECT_EQ(w.failedWrites(), 1);
    EXPECT_TRUE(log.containsSubstring("coins not saved to " + (dir / "wallet.db").string()));
}

}  // namespace
