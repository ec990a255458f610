#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Files.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/LevelManger.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr std::int32_t kStoredScore = 1234;
constexpr std::int32_t kStoredSkin = 2;
constexpr std::int32_t kStoredCoins = 700;
constexpr std::size_t kPage = 4096;

using Bytes = std::vector<std::uint8_t>;

// Ways a database file gets damaged on a phone: replaced by something else entirely, or a page
// torn by a power cut in the middle of a write.
Bytes notADatabase(Bytes) {
    const std::string junk = "this is not an SQLite database, just what a bad flash left\n";
    return Bytes(junk.begin(), junk.end());
}

Bytes tornSecondPage(Bytes bytes) {
    if (bytes.size() >= 2 * kPage) {
        std::fill(bytes.begin() + kPage, bytes.begin() + 2 * kPage, std::uint8_t{0xFF});
    }
    return bytes;
}

// A sound SQLite file whose table has the game's name and someone else's columns: an older or
// another program's store, which every statement of the game would fail on.
Bytes databaseMadeBy(const char* sql) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return engine::Files::readAll(path).value_or(Bytes{});
}

Bytes prefsOfAnotherSchema(Bytes) {
    return databaseMadeBy(
        "CREATE TABLE prefs (name TEXT, value INTEGER); INSERT INTO prefs VALUES ('x', 1)");
}

Bytes balancesOfAnotherSchema(Bytes) {
    return databaseMadeBy("CREATE TABLE balances (currency TEXT PRIMARY KEY, amount TEXT, owner)");
}

struct DatabaseFault {
    const char* name;
    const char* file;
    Bytes (*damage)(Bytes);
};

const DatabaseFault kDatabaseFaults[] = {
    {"PreferencesNotADatabase", "prefs.db", notADatabase},
    {"PreferencesTornPage", "prefs.db", tornSecondPage},
    {"WalletNotADatabase", "wallet.db", notADatabase},
    {"WalletTornPage", "wallet.db", tornSecondPage},
    {"PreferencesOfAnotherSchema", "prefs.db", prefsOfAnotherSchema},
    {"WalletOfAnotherSchema", "wallet.db", balancesOfAnotherSchema},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DatabaseFault& c, std::ostream* out) {
    *out << c.name;
}

class DatabaseFaultTest : public ::testing::TestWithParam<DatabaseFault> {
protected:
    std::unique_ptr<engine::Engine> launch() {
        scenes::GameOptions options;
        options.dataDir = dir_.path();
        return scenes::makeGame(options);
    }

    // A run that stores a score, a skin and coins, and leaves a save file.
    void playOnce() {
        auto game = launch();
        game->prefs().setInt(keys::TotalScore, kStoredScore);
        game->prefs().setInt(keys::PlayerIndex, kStoredSkin);
        game->services().get<wallet::Wallet>().setCoins(keys::Coins, kStoredCoins);
        game->loadSceneNow("LevelSelect");
        game->step();
    }

    std::filesystem::path file(const char* name) const { return dir_.path() / name; }

    std::vector<std::filesystem::path> setAside(const char* name) const {
        std::vector<std::filesystem::path> found;
        const std::string prefix = std::string(name) + ".corrupt-";
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with(prefix) && file.find("-wal") == std::string::npos &&
                file.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    testing_support::TempDir dir_;
};

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

bool loggedDamage(engine::Engine& game, const std::string& file) {
    for (const engine::LogLine& line : game.log().lines()) {
        if (line.level == engine::LogLevel::Error && line.text.find("damaged database") == 0 &&
            line.text.find(file) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_P(DatabaseFaultTest, TheGameStartsOnDefaultsAndKeepsTheBadFileAside) {
    const DatabaseFault fault = GetParam();
    const bool prefsDamaged = std::string(fault.file) == "prefs.db";
    playOnce();
    auto original = engine::Files::readAll(file(fault.file));
    ASSERT_TRUE(original.has_value());
    ASSERT_GE(original->size(), 2 * kPage) << "the database should span several pages";
    const Bytes damaged = fault.damage(*original);
    writeBytes(file(fault.file), damaged);

    std::unique_ptr<engine::Engine> game;
    ASSERT_NO_THROW(game = launch());
    auto& coins = game->services().get<wallet::Wallet>();
    // The damaged store starts on its defaults; the other one keeps what it held.
    EXPECT_EQ(game->prefs().getInt(keys::TotalScore), prefsDamaged ? 0 : kStoredScore);
    EXPECT_EQ(game->prefs().getInt(keys::PlayerIndex), prefsDamaged ? 0 : kStoredSkin);
    EXPECT_EQ(coins.getCoins(keys::Coins), prefsDamaged ? kStoredCoins : 0);
    EXPECT_TRUE(loggedDamage(*game, fault.file));
    auto aside = setAside(fault.file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::Files::readAll(aside.front()), damaged);

    // The game plays on: the menus and the level select come up with the saved progress, and
    // what is stored from now on is kept.
    game->loadSceneNow("mainmenu1");
    game->runFrames(60);
    game->loadSceneNow("LevelSelect");
    game->step();
    ASSERT_TRUE(progress::LevelManger::ins);
    EXPECT_TRUE(progress::LevelManger::ins->Levels.at(0));
    game->prefs().setInt(keys::TotalScore, kStoredScore + 1);
    coins.setCoins(keys::Coins, kStoredCoins + 1);
    game.reset();
    game = launch();
    EXPECT_EQ(game->prefs().getInt(keys::TotalScore), kStoredScore + 1);
    EXPECT_EQ(game->services().get<wallet::Wallet>().getCoins(keys::Coins), kStoredCoins + 1);
    EXPECT_EQ(setAside(fault.file).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DatabaseFaultTest, ::testing::ValuesIn(kDatabaseFaults),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
