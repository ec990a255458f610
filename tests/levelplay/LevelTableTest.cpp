/*
 * Tests the level table from two sides: the shipped levels.json must hold levels that agree with
 * the level sets and can be won, and the parser must refuse broken tables with a message that
 * points at the fault. The first test adds up the prey of each level with the small counting
 * helpers and compares the sum with the target. The second wraps single levels in a minimal table
 * and looks for a phrase in the exception text.
 */
#include <gtest/gtest.h>

#include <string>

#include "levelplay/LevelSets.hpp"
#include "scenes/Game.hpp"
#include "scenes/gameplay/LevelTable.hpp"

namespace {

using scenes::gameplay::LevelDesign;
using scenes::gameplay::LevelTable;
using scenes::gameplay::LevelTableError;

// Sums the sizes of the crowds with this tag, since one entry stands for many people; fighters
// below are listed one by one and so add 1 each.
int people(const LevelDesign& level, const std::string& tag) {
    int n = 0;
    for (const auto& crowd : level.people) {
        n += crowd.tag == tag ? crowd.count : 0;
    }
    return n;
}

int fighters(const LevelDesign& level, const std::string& tag) {
    int n = 0;
    for (const auto& f : level.enemies) {
        n += f.tag == tag ? 1 : 0;
    }
    return n;
}

// The most a level can count: each person once or twice, each fighter and vehicle once.
int countable(const LevelDesign& level) {
    // On most levels the catch and the death of a person both count, on uncounted-catch levels
    // only the death. With 10 "Respawn" people and 2 enemies the limit is 2 * 10 + 2 = 22, or 12
    // on an uncounted level.
    const int perPerson = levelplay::isUncountedCatchLevel(level.number) ? 1 : 2;
    return perPerson * people(level, "Respawn") + static_cast<int>(level.enemies.size()) +
           static_cast<int>(level.jetSkis.size() + level.bikes.size());
}

TEST(ShippedLevelTable, TwentyFiveLevelsOnTheirMapsWithReachableTargets) {
    const LevelTable table = LevelTable::load(scenes::defaultAssetDir() / "levels.json");
    // This has to stop the test on failure, because front() and back() below need a table that is
    // not empty.
    ASSERT_EQ(table.levels.size(), 25u);
    for (const LevelDesign& level : table.levels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        const bool beach = levelplay::isBeachLevel(level.number);
        EXPECT_EQ(level.map == LevelDesign::Map::Beach, beach);
        EXPECT_GT(level.target, 0);
        // A target above this limit could not be reached even by eating everything on the level.
        EXPECT_LE(level.target, countable(level));
        EXPECT_FALSE(level.instruction.empty());
        EXPECT_EQ(level.instruction.back(), '.');  // one short sentence
        const bool attack = levelplay::isAttackLevel(level.number);
        // The equality works both ways: an attack level needs at least one fighter of each kind,
        // and any other level must have none.
        EXPECT_EQ(fighters(level, "Enemy") > 0, attack);
        EXPECT_EQ(fighters(level, "Wolf") > 0, attack);
        if (!beach) {
            EXPECT_TRUE(level.jetSkis.empty());  // jet skis belong on the sea
        }
    }
    const auto& first = table.levels.front();
    const auto& last = table.levels.back();
    EXPECT_TRUE(first.enemies.empty());
    // The first level must have the smallest crowd and the last the largest. Ties pass, as they
    // must, since both levels are also compared with themselves.
    for (const LevelDesign& level : table.levels) {
        EXPECT_LE(people(first, "Respawn"), people(level, "Respawn"));
        EXPECT_GE(people(last, "Respawn"), people(level, "Respawn"));
    }
    EXPECT_FALSE(table.beach.water.empty());
}

// The field mentions is a part of the expected message, not the whole, so the wording around it
// can change freely.
struct BadTableCase {
    const char* what;
    std::string json;
    const char* mentions;
};

// Wraps one level in an otherwise complete table with both maps, so that a refusal can only come
// from the level itself.
std::string tableWith(const std::string& level) {
    const std::string map = R"({"groundCenter": [0, 0], "groundSize": [50, 50]})";
    return R"({"maps": {"Beach": )" + map + R"(, "Villagejungle": )" + map + R"(}, "levels": [)" +
           level + "]}";
}

TEST(LevelTableParse, BadTablesAreRefusedNamingTheField) {
    const std::string good =
        R"({"level": 1, "map": "Beach", "target": 3, "instruction": "Eat.", "spawn": [0, 0, 0]})";
    // The control case: if the wrapper or the basic level were refused, the cases below would fail
    // to parse for the wrong reason. Most of them differ from this level in a single point.
    ASSERT_EQ(LevelTable::parse(tableWith(good)).levels.size(), 1u);
    const BadTableCase cases[] = {
        {"not JSON", "{levels: ", "not valid JSON"},
        {"no maps", R"({"levels": []})", "maps"},
        {"level on the wrong map",
         tableWith(R"({"level": 1, "map": "Villagejungle", "target": 3, "instruction": "Eat.",
                       "spawn": [0, 0, 0]})"),
         "Beach map"},
        {"levels out of order",
         tableWith(R"({"level": 2, "map": "Beach", "target": 3, "instruction": "Eat.",
                       "spawn": [0, 0, 0]})"),
         "in order"},
        {"missing target",
         tableWith(R"({"level": 1, "map": "Beach", "instruction": "Eat.", "spawn": [0, 0, 0]})"),
         "target"},
        {"crowd too big",
         tableWith(R"({"level": 1, "map": "Beach", "target": 3, "instruction": "Eat.",
                       "spawn": [0, 0, 0],
                       "people": [{"tag": "Respawn", "count": 100000, "center": [0, 0]}]})"),
         "people[0].count"},
        {"unknown prey tag",
         tableWith(R"({"level": 1, "map": "Beach", "target": 3, "instruction": "Eat.",
                       "spawn": [0, 0, 0],
                       "people": [{"tag": "Player", "count": 1, "center": [0, 0]}]})"),
         "unknown tag"},
        {"jet ski without waypoints",
         tableWith(R"({"level": 1, "map": "Beach", "target": 3, "instruction": "Eat.",
                       "spawn": [0, 0, 0], "jetSkis": [{"waypoints": []}]})"),
         "waypoint"},
        {"spawn of two numbers",
         tableWith(R"({"level": 1, "map": "Beach", "target": 3, "instruction": "Eat.",
                       "spawn": [0, 0]})"),
         "spawn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            LevelTable::parse(c.json);
            // Reached only when parse returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const LevelTableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
