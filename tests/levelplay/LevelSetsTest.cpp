/*
 * Checks the four per-level rules of the level sets against a table of expected answers, one row
 * per level number.
 */
#include <gtest/gtest.h>

#include "levelplay/LevelSets.hpp"

namespace {

struct LevelCase {
    int level;
    bool beach;
    bool attackButton;
    bool countsCatches;
    bool tutorial;
};

// Levels on both sides of every set, the first and last level, and numbers outside the table.
constexpr LevelCase kCases[] = {
    {0, false, false, true, false},  {1, true, false, true, true},
    {3, false, true, false, false},  {6, true, true, false, false},
    {8, true, false, false, false},  {25, false, true, false, false},
    {26, false, false, true, false}, {40, false, false, true, false},
};

TEST(LevelSets, MapAttackButtonCountingAndTutorialPerLevel) {
    for (const LevelCase& c : kCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(levelplay::isBeachLevel(c.level), c.beach);
        EXPECT_EQ(levelplay::isAttackLevel(c.level), c.attackButton);
        // The table stores the positive sense while the function answers the negative one, hence
        // the negation: level 8 has countsCatches false, so isUncountedCatchLevel(8) must be true.
        EXPECT_EQ(!levelplay::isUncountedCatchLevel(c.level), c.countsCatches);
        EXPECT_EQ(levelplay::showsTutorial(c.level), c.tutorial);
    }
}

}  // namespace
