// The apexhunt binary as a user runs it: exit codes and what it prints.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Files.hpp"
#include "progress/LevelDataCodec.hpp"
#include "tests/support/TestEngine.hpp"

#ifndef APEXHUNT_BINARY
// Without a path from the build, the shell looks the bare name up on PATH.
#define APEXHUNT_BINARY "apexhunt"
#endif

namespace {

struct Result {
    // Stays -1 when the shell could not be started, so a check for a real exit code fails.
    int exitCode = -1;
    std::string output;
};

// Runs the binary with the arguments (already quoted where needed) and captures stdout+stderr;
// `environment` ("NAME='value' ") goes before the command.
Result run(const std::string& args, const std::string& environment = {}) {
    // The whole string goes through a shell, which splits the arguments and applies the
    // redirection; a path with spaces therefore needs quotes from the caller. Both streams land in
    // one pipe, so a test can look for a message without knowing which stream carried it.
    std::string command = environment + std::string(APEXHUNT_BINARY) + " " + args + " 2>&1";
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    std::array<char, 4096> buffer{};
    // Reads to the end before closing the pipe, so the command is not cut off while it still
    // writes. A line longer than 4095 characters comes in pieces, which the appending joins again.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        r.output += buffer.data();
    }
    int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked. A command
    // ended by a signal has no exit code and reports -1, which matches none of the codes expected
    // below.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLine, UnusableDataFolderIsExitCodeTwoWithAMessage) {
    testing_support::TempDir dir;
    // A plain file stands where the folder should be, so nothing can be created under that path.
    // The stream closes at the end of its own block, before the first command runs.
    std::filesystem::path file = dir / "not-a-folder";
    { std::ofstream(file) << "x"; }
    for (const char* cmd : {"prefs", "wallet", "sim --scene mainmenu1 --frames 1"}) {
        Result r = run("--data-dir '" + file.string() + "' " + std::string(cmd));
        EXPECT_EQ(r.exitCode, 2) << cmd;
        EXPECT_NE(r.output.find("data folder"), std::string::npos) << r.output;
    }
}

TEST(CommandLine, UnknownSceneIsAUsageError) {
    testing_support::TempDir dir;
    Result r = run("--data-dir '" + dir.path().string() + "' sim --scene NoSuchScene --frames 1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos);
}

TEST(CommandLine, PrefsAndWalletPrintWhatIsStored) {
    testing_support::TempDir dir;
    {
        // The engine lives in this inner block so that it is destroyed before the command opens
        // the same folder from another process.
        engine::EngineConfig config;
        config.dataDir = dir.path();
        engine::Engine e(std::move(config));
        e.prefs().setInt("CurrentLevel", 4);
        e.prefs().setString("ID_0", "ca-app-pub-test");
    }
    Result prefs = run("--data-dir '" + dir.path().string() + "' prefs");
    EXPECT_EQ(prefs.exitCode, 0);
    // The whole output is compared, so any extra line, such as a log message, fails the test as
    // well as a changed separator or order.
    EXPECT_EQ(prefs.output, "CurrentLevel\t4\nID_0\tca-app-pub-test\n");

    Result help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
}

std::string inFolder(const testing_support::TempDir& dir, const std::string& args) {
    // Single quotes keep a folder name with spaces in one piece; `args` stays bare so that the
    // shell splits it into separate arguments.
    return "--data-dir '" + dir.path().string() + "' " + args;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // command reads it. Binary mode writes the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
}

struct BadInput {
    const char* name;
    std::string settings;  // settings.json in the data folder; none when empty
    const char* args;
    int exitCode;
    const char* said;  // a part of what the command must print
};

// Every one stops with exit code 2 and a message before anything is played.
TEST(CommandLine, BadInputStopsWithExitCodeTwoAndSaysWhy) {
    // The numbers sit just outside the accepted ranges: levels 0 and 26 around 1 to 25, and frame
    // counts of 0 and 1000000001. The level bounds in the messages come from the shipped table, so
    // a change to its length changes these rows too. 1e400 is valid JSON but exceeds the largest
    // double, about 1.8e308.
    const BadInput cases[] = {
        {"negative frames", "", "sim --scene mainmenu1 --frames -5", 2, "--frames"},
        {"no frames", "", "sim --scene mainmenu1 --frames 0", 2, "--frames"},
        {"too many frames", "", "sim --scene mainmenu1 --frames 1000000001", 2, "--frames"},
        {"no frames in the window", "", "play --frames 0 --screenshot x.png", 2, "--frames"},
        {"level 0", "", "sim --autoplay --level 0", 2, "from 1 to 25"},
        {"level 26", "", "sim --autoplay --level 26", 2, "from 1 to 25"},
        {"level 26 in the window", "", "play --level 26", 2, "from 1 to 25"},
        {"levels past the table", "", "sim --autoplay --from mainmenu1 --levels 2-26", 2, "<= 25"},
        {"settings nested 200,000 deep",
         "{\"a\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}", "prefs", 2,
         "nests deeper than 64 levels"},
        {"a number past a double", "{\"wallet.startingCoins\": 1e400}", "wallet", 2, "1e400"},
    };
    for (const BadInput& c : cases) {
        // Each case gets a new folder, so settings written for one cannot reach the next.
        testing_support::TempDir dir;
        // An empty string here means that no settings file exists, which is a different case from
        // the file of zero bytes tested below.
        if (!c.settings.empty()) {
            writeFile(dir / "settings.json", c.settings);
        }
        Result r = run(inFolder(dir, c.args));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.name << ": " << r.output;
    }
}

TEST(CommandLine, AnEmptySettingsFileIsNotedAndChangesNothing) {
    testing_support::TempDir dir;
    // The file exists but holds nothing: the command must mention it and still succeed, unlike the
    // malformed settings above.
    writeFile(dir / "settings.json", "");
    Result r = run(inFolder(dir, "prefs"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("settings.json is empty"), std::string::npos) << r.output;
}

// A copy of the shipped level table cut to its first `levels` levels, or replaced by `text`.
std::string assetsWithTable(const testing_support::TempDir& dir, int levels,
                            const std::string& text = {}) {
    // The assets folder lies inside the data folder's temporary directory, so both vanish together
    // and the shipped table is not touched.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets);
    if (!text.empty()) {
        writeFile(assets / "levels.json", text);
    } else {
        nlohmann::json table = nlohmann::json::parse(
            engine::Files::readText(std::filesystem::path(APEX_SOURCE_DATA_DIR) / "levels.json")
                .value_or(""));
        // Erases from index `levels` on: with 3, indices 0 to 2 stay, which are levels 1 to 3.
        // `levels` must not exceed the table's length, or the range would start past its end.
        table["levels"].erase(table["levels"].begin() + levels, table["levels"].end());
        writeFile(assets / "levels.json", table.dump());
    }
    // The trailing space separates the assignment from the binary's name when run() joins them.
    // Written before the command, the variable holds for that one command and does not leak into
    // later tests.
    return "APEXHUNT_ASSETS='" + assets.string() + "' ";
}

TEST(CommandLine, TheLevelTableDecidesWhichLevelsCanBeAskedFor) {
    testing_support::TempDir dir;
    const std::string threeLevels = assetsWithTable(dir, 3);
    // Level 5 is in the shipped table but not in the cut one, so the refusal shows that the limit
    // is read from the table in use rather than fixed at 25.
    Result r = run(inFolder(dir, "sim --autoplay --level 5"), threeLevels);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("from 1 to 3"), std::string::npos) << r.output;
    // The word "won" would mean that a level was played in spite of the refusal.
    EXPECT_EQ(r.output.find("won"), std::string::npos) << r.output;
    r = run(inFolder(dir, "sim --autoplay --from mainmenu1 --levels 1-4"), threeLevels);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("<= 3"), std::string::npos) << r.output;
}

TEST(CommandLine, ALevelTableThatDoesNotLoadStopsTheCommand) {
    testing_support::TempDir dir;
    // The text ends in the middle of an object and cannot be parsed. The level count is ignored
    // when a text is given, so 0 has no effect here.
    const std::string broken = assetsWithTable(dir, 0, "{\"maps\": ");
    for (const char* cmd : {"sim --autoplay --level 1", "sim --autoplay --from mainmenu1",
                            "sim --scene GamePlay --frames 5"}) {
        Result r = run(inFolder(dir, cmd), broken);
        EXPECT_EQ(r.exitCode, 2) << cmd << ": " << r.output;
        // The full path is expected, so the message tells which table was at fault when the assets
        // folder has been redirected.
        EXPECT_NE(r.output.find((dir / "assets" / "levels.json").string()), std::string::npos)
            << cmd << ": " << r.output;
    }
}

// The save file's place taken by a folder: the game plays and wins on what it holds in memory,
// and the person at the terminal learns that nothing reached the disk.
TEST(CommandLine, AFlowWhoseSavesFailSaysSoAndExitsNonZero) {
    testing_support::TempDir dir;
    // A directory under the save's name makes the write fail for any user, whereas a read-only
    // file could still be written by root.
    std::filesystem::create_directory(dir / "LevelData.dat");
    Result r = run(inFolder(dir, "sim --autoplay --from mainmenu1 --levels 1-1 --report json"));
    // Code 3 keeps a failed save apart from the code 2 of refused input: here the level was played
    // and won.
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("\"outcome\":\"won\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"saved\":false"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find((dir / "LevelData.dat").string() + ": Is a directory"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << "the whole log without -v";
}

TEST(CommandLine, AFlowThatSavesSaysSoAndExitsZero) {
    // One command walks through the menus and the other starts the level directly; both must save.
    for (const char* cmd : {"sim --autoplay --from mainmenu1 --levels 1-1 --report json",
                            "sim --autoplay --level 1 --report json"}) {
        // With a folder shared between the two commands, the save of the first could make the
        // second pass.
        testing_support::TempDir dir;
        Result r = run(inFolder(dir, cmd));
        EXPECT_EQ(r.exitCode, 0) << cmd << ": " << r.output;
        EXPECT_NE(r.output.find("\"saved\":true"), std::string::npos) << cmd << ": " << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << cmd << ": " << r.output;
        // The win reached the save file: level 2 is open for the next run.
        const auto saved = progress::LevelDataCodec::read(
            engine::Files::readAll(dir / "LevelData.dat").value_or(std::vector<std::uint8_t>{}));
        // Stops here when the save is absent or unreadable, since the next line dereferences it.
        ASSERT_TRUE(saved.has_value()) << cmd;
        // The list counts from 0, so index 1 is level 2.
        EXPECT_TRUE(saved->Levels.at(1)) << cmd;
    }
}

TEST(CommandLine, ADamagedSaveIsKeptAsideAndNamed) {
    testing_support::TempDir dir;
    const std::string damage = "not a save at all";
    writeFile(dir / "LevelData.dat", damage);
    Result r = run(inFolder(dir, "sim --autoplay --from mainmenu1 --levels 1-1 --report json"));
    // Damage to the old save does not count as a failure: the game plays on and exits with 0.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The part after the prefix is not known beforehand, so the copy has to be searched for.
        if (entry.path().filename().string().starts_with("LevelData.dat.corrupt-")) {
            copies.push_back(entry.path());
        }
    }
    // More than one copy would mean the damage was set aside repeatedly; none would make copies[0]
    // below invalid.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(engine::Files::readText(copies[0]), damage);
    EXPECT_NE(r.output.find((dir / "LevelData.dat").string() + " kept as " + copies[0].string()),
              std::string::npos)
        << r.output;
}

TEST(CommandLine, APreferenceFileOfAnotherSchemaIsMovedAside) {
    testing_support::TempDir dir;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
        // The file is a valid database with a table of the expected name, so only its columns give
        // it away. This is a different case from a file that SQLite cannot read.
        sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, value INTEGER)", nullptr, nullptr,
                     nullptr);
        // Closed before the command runs, so that this connection holds no lock on the file.
        sqlite3_close(db);
    }
    Result r = run(inFolder(dir, "prefs"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("prefs.db.corrupt-"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("other columns"), std::string::npos) << r.output;
}

}  // namespace
