#pragma once

#include <cstdint>

#include "platform/engine/Object.hpp"

namespace models {

// A coconut palm about 6.5 m tall: a leaning, ringed trunk, a crown of drooping fronds and a
// bunch of coconuts. Its foot is on the root's origin.
void buildPalmTree(engine::Object& root);

// A broad jungle tree about 7 m tall with a lumpy canopy; the seed varies the canopy.
void buildJungleTree(engine::Object& root, std::uint32_t seed);

// A leafy bush about 1.3 m tall.
void buildBush(engine::Object& root, std::uint32_t seed);

}  // namespace models
