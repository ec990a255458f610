#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of randomness, seedable so that tests and the bot replay exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}

    void reseed(std::uint64_t seed) { generator_.seed(seed); }

    // A uniform integer from minInclusive up to maxExclusive - 1; minInclusive when the range is
    // empty, as the game's damage and sound picks expect.
    int range(int minInclusive, int maxExclusive);

    // A uniform float in [minInclusive, maxInclusive].
    float rangeFloat(float minInclusive, float maxInclusive);

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
