/*
 * Draws uniform numbers from the one generator; an empty range returns its lower bound and leaves
 * the generator untouched.
 */
#include "platform/engine/Random.hpp"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Both ends are inclusive here, so (0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(generator_);
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(generator_);
}

}  // namespace engine
