/*
 * Answers yes-or-no questions about a level number from fixed tables, which may overlap: level 6
 * is in all three.
 */
#include "levelplay/LevelSets.hpp"

#include <algorithm>
#include <array>

namespace levelplay {
namespace {

constexpr std::array kBeachLevels{1, 2, 6, 8, 10, 11, 13, 14, 17, 18, 20, 21, 24};
constexpr std::array kAttackLevels{3, 6, 9, 12, 24, 25};
// Contains every attack level, plus 8, 17, 18 and 20.
constexpr std::array kUncountedCatchLevels{3, 6, 8, 9, 12, 17, 18, 20, 24, 25};

template <std::size_t N>
bool contains(const std::array<int, N>& set, int level) {
    // A linear search, so the tables need no sorted order.
    return std::find(set.begin(), set.end(), level) != set.end();
}

}  // namespace

bool isBeachLevel(int level) {
    return contains(kBeachLevels, level);
}

bool isAttackLevel(int level) {
    return contains(kAttackLevels, level);
}

bool isUncountedCatchLevel(int level) {
    return contains(kUncountedCatchLevels, level);
}

bool showsTutorial(int level) {
    return level == 1;
}

}  // namespace levelplay
