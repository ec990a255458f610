#pragma once

#include <cstdint>

#include "platform/engine/Object.hpp"

namespace models {

// A beach ball 0.8 m across in red, yellow and blue panels, resting on the root's origin.
void buildBall(engine::Object& root);

// A wooden crate 1 m on each side with darker edge boards, resting on the root's origin.
void buildCrate(engine::Object& root);

// A faceted boulder about 2.2 m across and 1.2 m high, sunk a little into the ground; the seed
// varies its shape.
void buildRock(engine::Object& root, std::uint32_t seed);

}  // namespace models
