/*
 * Checks how settings take in JSON files and how typed reads treat odd values. File cases go
 * through refusal(), which writes the text to disk and merges it, so the real reading path is
 * used. Read cases put parsed JSON values straight into a settings object and compare what the
 * getters return.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/Files.hpp"
#include "platform/engine/Settings.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TempDir;

constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();

// What merging a settings file with this text does: the message it is refused with, or "".
std::string refusal(const std::string& text, engine::Settings& settings) {
    // An EXPECT is used below because an ASSERT returns void and cannot stand in a function that
    // returns a string. Exceptions other than runtime_error are left to fail the test.
    TempDir dir;
    EXPECT_TRUE(engine::Files::writeAtomic(dir / "settings.json", text));
    try {
        settings.mergeFile(dir / "settings.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

struct FileCase {
    const char* name;
    std::string text;
    // A fragment to look for, not the whole message.
    const char* refusedWith;  // "" when the file is taken
};

TEST(Settings, BadFilesAreRefusedWithAMessageThatSaysWhy) {
    // Deep enough to exhaust the stack of a parser that recurses per level, so an ordinary
    // exception is what counts here.
    const std::string deep =
        "{\"a\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    // The object around it is the first level.
    const std::string justDeepEnough = std::string(63, '[') + std::string(63, ']');
    // The limit is met from both sides: the object plus 63 arrays makes 64 levels and is read, one
    // more array makes 65 and is refused. The 500 brackets in a string would exceed it if they
    // were counted.
    const FileCase cases[] = {
        {"nested 200,000 deep", deep, "nests deeper than 64 levels"},
        {"brackets inside a string do not count", "{\"a\": \"" + std::string(500, '[') + "\"}", ""},
        {"64 deep is still read", "{\"a\": " + justDeepEnough + "}", ""},
        {"65 deep is not", "{\"a\": [" + justDeepEnough + "]}", "nests deeper"},
        {"a number too large for a double", "{\"wallet.startingCoins\": 1e400}", "1e400"},
        {"not JSON", "{\"a\": ", "not valid JSON"},
        {"an array", "[1, 2]", "not a JSON object"},
        {"empty", "", ""},
        {"only blanks", " \n\t ", ""},
    };
    for (const FileCase& c : cases) {
        // A fresh object for each case, so nothing merged earlier can affect the result.
        engine::Settings settings;
        const std::string why = refusal(c.text, settings);
        if (*c.refusedWith == '\0') {
            EXPECT_EQ(why, "") << c.name;
        } else {
            EXPECT_NE(why.find(c.refusedWith), std::string::npos) << c.name << ": " << why;
            EXPECT_NE(why.find("settings.json"), std::string::npos) << c.name << ": " << why;
        }
    }
}

TEST(Settings, AnEmptyFileChangesNothingAndLeavesANote) {
    engine::Settings settings;
    settings.set("wallet.startingCoins", 40);
    EXPECT_EQ(refusal("", settings), "");
    EXPECT_EQ(settings.getInt("wallet.startingCoins"), 40);
    ASSERT_EQ(settings.notes().size(), 1u);
    EXPECT_NE(settings.notes()[0].find("is empty"), std::string::npos);
}

struct ClampCase {
    const char* json;
    long long expected;
};

// A 32-bit setting read from whatever number the file holds.
TEST(Settings, IntegersClampToTheirRangeInsteadOfWrapping) {
    // 2147483648 is one above the 32-bit maximum. 18446744073709551615 does not fit a signed
    // 64-bit integer and would turn into -1 if merely cast. 1e300 is a double beyond any integer
    // type, so it has to be clamped before conversion. 12.7 loses its fraction.
    const ClampCase cases[] = {
        {"250", 250},
        {"2147483648", kInt32Max},
        {"99999999999999", kInt32Max},
        {"18446744073709551615", kInt32Max},
        {"-5", 0},
        {"-99999999999999", 0},
        {"1e300", kInt32Max},
        {"-1e300", 0},
        {"12.7", 12},
    };
    for (const ClampCase& c : cases) {
        engine::Settings settings;
        settings.set("n", nlohmann::json::parse(c.json));
        // The default 7 is not among the expected values, so falling back to it by mistake would
        // show.
        EXPECT_EQ(settings.getInt("n", 7, 0, kInt32Max), c.expected) << c.json;
    }
    engine::Settings none;
    EXPECT_EQ(none.getInt("n", 7, 0, kInt32Max), 7);
    none.set("n", "text");
    EXPECT_EQ(none.getInt("n", 7, 0, kInt32Max), 7);
    // The value is text, so the default 9.0 is used, and it is clamped to the range as well.
    EXPECT_DOUBLE_EQ(none.getDouble("n", 9.0, 0.0, 4.0), 4.0);
}

}  // namespace
