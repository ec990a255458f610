/*
 * Gives the two attack kinds fixed integer values, 0 and 1.
 */
#pragma once

namespace levelplay {

enum class AttackType { Raycast = 0, Trigger = 1 };

}  // namespace levelplay
