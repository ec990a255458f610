#pragma once

namespace levelplay {

// The fixed level sets that decide a level's map, its attack button and how its catches count.
// Any number not listed, every number above 25 included, is outside a set.
bool isBeachLevel(int level);
bool isAttackLevel(int level);
// On these levels catching a person counts only through its death, not through the catch.
bool isUncountedCatchLevel(int level);
// Only the first level teaches the controls.
bool showsTutorial(int level);

}  // namespace levelplay
