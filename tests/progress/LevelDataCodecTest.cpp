/*
 * Checks the save codec in both directions: what it writes is compared with a golden byte layout
 * and read back, and what it reads includes streams built by hand. For those, classRecord opens a
 * class record and usualValues fills it; legalVariants and damagedStreams combine them with arrays
 * 3 and 4 into named cases. Legal arrangements must decode to kExpected, damaged ones to an empty
 * optional. The last test reads the fuzz corpus by a relative path, so it depends on the working
 * directory.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Files.hpp"
#include "progress/LevelData.hpp"
#include "progress/LevelDataCodec.hpp"
#include "tests/progress/GoldenSave.hpp"
#include "tests/progress/NrbfBuilder.hpp"

namespace {

using progress::LevelData;
using progress::LevelDataCodec;
using progress_tests::firstLaunchFileFor25Levels;
using progress_tests::NrbfBuilder;
using Bytes = std::vector<std::uint8_t>;

LevelData firstLaunch(int levels) {
    LevelData d;
    d.Stars.assign(static_cast<std::size_t>(levels), 0);
    d.Levels.assign(static_cast<std::size_t>(levels), false);
    // Level 1 starts open. The write needs at least one level, since with levels == 0 there is no
    // element 0 to set.
    d.Levels[0] = true;
    return d;
}

TEST(LevelDataCodec, FirstLaunchWithTwentyFiveLevelsIsTheGoldenFile) {
    Bytes expected = firstLaunchFileFor25Levels();
    // The hand-written fixture is checked before the codec: 195 bytes up to the star counts, 100
    // for 25 Int32 values, 10 for the Boolean array's header, 25 flags and the end byte make 331.
    ASSERT_EQ(expected.size(), 331u);
    EXPECT_EQ(LevelDataCodec::write(firstLaunch(25)), expected);
}

TEST(LevelDataCodec, WritesAndReadsBackEveryValue) {
    // The values cover a single level, star counts that are negative or at the limits of Int32, a
    // list of 100, and empty lists, which must come back as empty and not as a missing save.
    const std::vector<LevelData> cases = {
        firstLaunch(1),
        LevelData({3, 3, 0}, 0, {true, true, true}, false),
        LevelData({-1, INT_MAX, INT_MIN, 7}, 450, {false, true, false, true}, true),
        LevelData(std::vector<std::int32_t>(100, 3), -5, std::vector<bool>(100, true), false),
        LevelData({}, 0, {}, true),
    };
    for (const LevelData& d : cases) {
        Bytes bytes = LevelDataCodec::write(d);
        // Each level costs five bytes, four for its star count and one for its flag; the other 206
        // don't depend on the values. 100 levels give 706 bytes, none gives 206. The formula
        // relies on Stars and Levels having the same length.
        EXPECT_EQ(bytes.size(), 206 + 5 * d.Stars.size());
        auto read = LevelDataCodec::read(bytes);
        ASSERT_TRUE(read.has_value()) << "levels: " << d.Stars.size();
        EXPECT_EQ(*read, d);
    }
}

TEST(LevelDataCodec, EveryTruncationReadsAsNoFile) {
    Bytes full = LevelDataCodec::write(firstLaunch(25));
    // The loop stops one short of the full size because the whole stream is valid. Length 330
    // lacks nothing but the message end byte and must still be refused.
    for (std::size_t length = 0; length < full.size(); ++length) {
        EXPECT_FALSE(LevelDataCodec::read(std::span(full.data(), length)).has_value())
            << "cut at " << length;
    }
}

// --- hand-built streams ----------------------------------------------------------------------

struct MemberDef {
    std::string name;
    std::uint8_t binaryType;
    std::uint8_t primitiveType;  // for Primitive (0) and PrimitiveArray (7) only
};

// The order matters to the cases that pick members by index, such as kMembers[1] for highScore,
// and to usualValues, which supplies its values in this order.
const std::vector<MemberDef> kMembers = {
    {"Stars", 7, 8}, {"highScore", 0, 8}, {"Levels", 7, 1}, {"IsGameStartedFirstTime", 0, 1}};

// Leaves the record open: the caller must append one value per member, in the order of members,
// straight after it. For a readable save, id has to equal the root id in the header and library
// has to name a library record already written.
NrbfBuilder& classRecord(NrbfBuilder& b, const std::vector<MemberDef>& members,
                         std::string_view name = "LevelData", std::int32_t id = 1,
                         std::int32_t library = 2) {
    b.u8(5).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) {
        b.str(m.name);
    }
    for (const auto& m : members) {
        b.u8(m.binaryType);
    }
    // The format keeps names, binary types and primitive types in three separate runs. For
    // kMembers the last two are 7 0 7 0 and 8 8 1 1; a string or object array member adds nothing
    // to the last run.
    for (const auto& m : members) {
        if (m.binaryType == 0 || m.binaryType == 7) {
            b.u8(m.primitiveType);
        }
    }
    return b.i32(library);
}

// Values of the four members in their usual order: Stars -> 3, highScore 0, Levels -> 4, false.
NrbfBuilder& usualValues(NrbfBuilder& b) {
    return b.reference(3).i32(0).reference(4).u8(0);
}

const std::vector<std::int32_t> kStars = {3, 0, 0};
const std::vector<std::uint8_t> kLevels = {1, 1, 0};
const LevelData kExpected({3, 0, 0}, 0, {true, true, false}, false);

// Some damaged cases patch this stream by offset: b[1] is the low byte of the root id and b[9]
// that of the major version. Anything put ahead of these would shift what the patches hit.
Bytes canonical() {
    NrbfBuilder b;
    b.header().library();
    usualValues(classRecord(b, kMembers));
    return b.intArray(3, kStars).boolArray(4, kLevels).end().bytes();
}

struct StreamCase {
    std::string name;
    Bytes bytes;
};

// The four members and a fifth, an array of objects, whose value is reference 5.
std::vector<MemberDef> withObjectArray() {
    std::vector<MemberDef> members = kMembers;
    members.push_back({"extras", 5, 0});
    return members;
}

std::vector<StreamCase> legalVariants() {
    std::vector<StreamCase> cases;
    cases.push_back({"the game's own order", canonical()});
    {
        NrbfBuilder b;
        b.header().intArray(3, kStars).boolArray(4, kLevels).library();
        usualValues(classRecord(b, kMembers));
        cases.push_back({"arrays before the class record", b.end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, kMembers));
        cases.push_back(
            {"Levels before Stars", b.boolArray(4, kLevels).intArray(3, kStars).end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        // Each array record stands where its reference would, so the next member's value has to be
        // picked up right after the array's last element.
        classRecord(b, kMembers).intArray(3, kStars).i32(0).boolArray(4, kLevels).u8(0);
        cases.push_back({"arrays inline as member values", b.end().bytes()});
    }
    {
        std::vector<MemberDef> shuffled = {
            kMembers[3], {"playerName", 1, 0}, kMembers[2], kMembers[1], kMembers[0]};
        NrbfBuilder b;
        b.header().library();
        // The values follow the shuffled list: flag 0, then a string record with object id 9 for
        // playerName, Levels, highScore and Stars. The extra string has to be read past and left
        // out of the result.
        classRecord(b, shuffled).u8(0).u8(6).i32(9).str("croc").reference(4).i32(0).reference(3);
        cases.push_back({"members in another order, one more member",
                         b.intArray(3, kStars).boolArray(4, kLevels).end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library(7, "Apex, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
        usualValues(classRecord(b, kMembers, "LevelData", 1, 7));
        cases.push_back({"another library name and id",
                         b.intArray(3, kStars).boolArray(4, kLevels).end().bytes()});
    }
    {
        // 256 bytes: the length prefix takes two bytes, 0x80 0x02.
        NrbfBuilder b;
        b.header().library(2, std::string(256, 'L'));
        usualValues(classRecord(b, kMembers));
        cases.push_back({"a library name whose length takes two bytes",
                         b.intArray(3, kStars).boolArray(4, kLevels).end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, withObjectArray())).reference(5);
        b.intArray(3, kStars).boolArray(4, kLevels);
        b.u8(16).i32(5).i32(4).u8(10).u8(13).u8(2).u8(10);  // null, a run of two, null
        cases.push_back({"an object array of nulls that fill it exactly", b.end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header(5).library().intArray(3, kStars).boolArray(4, kLevels);
        usualValues(classRecord(b, kMembers, "LevelData", 5));
        cases.push_back({"the root is not the first object", b.end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, kMembers));
        // A general single-dimension array record instead of the short form.
        b.u8(7).i32(3).u8(0).i32(1).i32(3).u8(0).u8(8).i32(3).i32(0).i32(0);
        cases.push_back({"Stars as a general array record", b.boolArray(4, kLevels).end().bytes()});
    }
    return cases;
}

TEST(LevelDataCodec, ReadsEveryLegalArrangementOfTheRecord) {
    for (const auto& c : legalVariants()) {
        auto read = LevelDataCodec::read(c.bytes);
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(*read, kExpected) << c.name;
    }
}

std::vector<StreamCase> damagedStreams() {
    std::vector<StreamCase> cases;
    // Builds a stream that is whole apart from the members and values under test. values must
    // write what members declares; otherwise the bytes slip out of step and the case is refused
    // for a reason other than its name.
    auto withMembers = [](const std::vector<MemberDef>& members, auto values) {
        NrbfBuilder b;
        b.header().library();
        classRecord(b, members);
        values(b);
        return b.intArray(3, kStars).boolArray(4, kLevels).end().bytes();
    };
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, kMembers, "LevelDatum"));
        cases.push_back(
            {"another class name", b.intArray(3, kStars).boolArray(4, kLevels).end().bytes()});
    }
    cases.push_back({"a missing member",
                     withMembers({kMembers[0], kMembers[2], kMembers[3]},
                                 [](NrbfBuilder& b) { b.reference(3).reference(4).u8(0); })});
    // Two Int32 zeros make the eight bytes of one Int64, so the bytes stay in step and the
    // declared type is what has to be refused.
    cases.push_back(
        {"highScore of another type (Int64)",
         withMembers({kMembers[0], {"highScore", 0, 9}, kMembers[2], kMembers[3]},
                     [](NrbfBuilder& b) { b.reference(3).i32(0).i32(0).reference(4).u8(0); })});
    // Levels refers to array 3, a real Int32 array, so declaration and object agree with each
    // other and differ only from the type the save needs.
    cases.push_back(
        {"Levels as an Int32 array",
         withMembers({kMembers[0], kMembers[1], {"Levels", 7, 8}, kMembers[3]},
                     [](NrbfBuilder& b) { b.reference(3).i32(0).reference(3).u8(0); })});
    cases.push_back({"a member named twice",
                     withMembers({kMembers[0], kMembers[1], kMembers[2], kMembers[3], kMembers[1]},
                                 [](NrbfBuilder& b) { usualValues(b).i32(5); })});
    cases.push_back(
        {"Stars referring to the Boolean array",
         withMembers(kMembers, [](NrbfBuilder& b) { b.reference(4).i32(0).reference(4).u8(0); })});
    cases.push_back({"an unresolvable reference", withMembers(kMembers, [](NrbfBuilder& b) {
                         b.reference(9).i32(0).reference(4).u8(0);
                     })});
    cases.push_back({"a null array", withMembers(kMembers, [](NrbfBuilder& b) {
                         b.u8(10).i32(0).reference(4).u8(0);
                     })});
    cases.push_back({"a boolean that is neither 0 nor 1", withMembers(kMembers, [](NrbfBuilder& b) {
                         b.reference(3).i32(0).reference(4).u8(2);
                     })});
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, kMembers));
        // The length promises about 8 GiB of Int32 values and little follows. A reader that
        // reserved memory before comparing the length with the bytes left would ask for all of it.
        b.u8(15).i32(3).i32(INT_MAX).u8(8).i32(0);
        cases.push_back(
            {"an array length of 2,147,483,647", b.boolArray(4, kLevels).end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, kMembers));
        b.u8(15).i32(3).i32(-1).u8(8);
        cases.push_back({"a negative array length", b.boolArray(4, kLevels).end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        b.u8(5).i32(1).str("LevelData").i32(INT_MAX);
        cases.push_back({"a member count of 2,147,483,647", b.end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        // Each prefix byte gives seven bits, lowest first: four times 0xFF fills 28 bits and 0x07
        // adds bits 28 to 30, which makes 0x7FFFFFFF.
        b.u8(5).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07);
        cases.push_back({"a string length of 2,147,483,647", b.end().bytes()});
    }
    {
        Bytes b = canonical();
        b[1] = 3;  // RootId names the Stars array
        cases.push_back({"a root that is an array", b});
    }
    {
        Bytes b = canonical();
        b[1] = 8;
        cases.push_back({"a root that is not in the stream", b});
    }
    {
        Bytes b = canonical();
        b[9] = 2;
        cases.push_back({"another stream version", b});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, kMembers));
        cases.push_back(
            {"an object id used twice",
             b.intArray(3, kStars).intArray(3, kStars).boolArray(4, kLevels).end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, kMembers, "LevelData", 1, 5));
        cases.push_back({"a class from an unknown library",
                         b.intArray(3, kStars).boolArray(4, kLevels).end().bytes()});
    }
    {
        Bytes b = canonical();
        b.push_back(0);
        cases.push_back({"bytes after the message end", b});
    }
    {
        NrbfBuilder b;
        b.header().library().reference(3);
        cases.push_back({"a reference outside an object", b.end().bytes()});
    }
    {
        // Arrays of objects nested inside each other, deeper than any save could be.
        NrbfBuilder b;
        b.header().library();
        // Each array has length 1 and its single element is the next array, nine bytes a level.
        // The ids don't repeat, so depth is tested and not a duplicate id. A reader that recursed
        // without a limit could run out of stack.
        for (int i = 0; i < 100'000; ++i) {
            b.u8(16).i32(10 + i).i32(1);
        }
        cases.push_back({"objects nested 100,000 deep", b.end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, withObjectArray())).reference(5);
        b.intArray(3, kStars).boolArray(4, kLevels);
        // 1 + 3 is 4, one more than the length of 3. Record 13 keeps its count in a single byte.
        b.u8(16).i32(5).i32(3).u8(10).u8(13).u8(3);  // a run of three after one null
        cases.push_back({"a null run (256 form) past the end of its array", b.end().bytes()});
    }
    {
        NrbfBuilder b;
        b.header().library();
        usualValues(classRecord(b, withObjectArray())).reference(5);
        b.intArray(3, kStars).boolArray(4, kLevels);
        b.u8(16).i32(5).i32(3).u8(14).i32(4);
        cases.push_back({"a null run past the end of its array", b.end().bytes()});
    }
    {
        // A two-byte prefix of 300 in a stream that holds fewer bytes after it.
        NrbfBuilder b;
        // 0xAC gives 44 and 0x02 gives 2 * 128, together 300, while just 200 letters and the end
        // byte follow.
        b.header().u8(12).i32(2).u8(0xAC).u8(0x02);
        for (int i = 0; i < 200; ++i) {
            b.u8('L');
        }
        cases.push_back({"a two-byte string length past the end", b.end().bytes()});
    }
    cases.push_back({"an empty file", {}});
    return cases;
}

TEST(LevelDataCodec, DamagedOrForeignStreamsReadAsNoFile) {
    for (const auto& c : damagedStreams()) {
        EXPECT_FALSE(LevelDataCodec::read(c.bytes).has_value()) << c.name;
    }
}

// The fuzzer's seeds must stay valid saves, or it starts from nothing but rejections.
TEST(LevelDataCodec, EverySeedOfTheFuzzCorpusReads) {
    const std::filesystem::path corpus = "tests/fuzz/corpus/save";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << "run from the source folder";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        auto bytes = engine::Files::readAll(entry.path());
        ASSERT_TRUE(bytes.has_value()) << entry.path();
        EXPECT_TRUE(LevelDataCodec::read(*bytes).has_value()) << entry.path();
        ++seeds;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(seeds, 0);
    auto golden = engine::Files::readAll(corpus / "first-launch-25.dat");
    EXPECT_EQ(golden, std::optional<Bytes>(firstLaunchFileFor25Levels()));
}

}  // namespace
