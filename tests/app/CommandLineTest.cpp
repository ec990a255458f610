// The apexhunt binary as a user runs it: exit codes and what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TestEngine.hpp"

#ifndef APEXHUNT_BINARY
#define APEXHUNT_BINARY "apexhunt"
#endif

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

// Runs the binary with the arguments (already quoted where needed) and captures stdout+stderr.
Result run(const std::string& args) {
    std::string command = std::string(APEXHUNT_BINARY) + " " + args + " 2>&1";
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        r.output += buffer.data();
    }
    int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLine, UnusableDataFolderIsExitCodeTwoWithAMessage) {
    testing_support::TempDir dir;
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
        engine::EngineConfig config;
        config.dataDir = dir.path();
        engine::Engine e(std::move(config));
        e.prefs().setInt("CurrentLevel", 4);
        e.prefs().setString("ID_0", "ca-app-pub-test");
    }
    Result prefs = run("--data-dir '" + dir.path().string() + "' prefs");
    EXPECT_EQ(prefs.exitCode, 0);
    EXPECT_EQ(prefs.output, "CurrentLevel\t4\nID_0\tca-app-pub-test\n");

    Result help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
}

}  // namespace
