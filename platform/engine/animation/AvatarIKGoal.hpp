#pragma once

#include <cstddef>

namespace engine {

// The limbs an IK pass can place.
enum class AvatarIKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

inline constexpr std::size_t kAvatarIKGoalCount = 4;

}  // namespace engine
