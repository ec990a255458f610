/*
 * Defines a small bit set for the sides touched in a move, with operators that let several sides
 * be gathered in one value.
 */
#pragma once

namespace engine {

// Which sides of a character touched something during its last move.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    a = a | b;
    return a;
}
// True when the two share a bit: Sides and Below make 5, and 5 & 4 is not None.
constexpr bool hasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

}  // namespace engine
