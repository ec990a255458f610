#pragma once

#include "platform/engine/Object.hpp"

namespace models {

// A village hut: wooden walls 4.6 m square and 2.6 m high with corner posts, a door facing +Z,
// windows on the sides and a thatched cone roof up to about 5 m. Its floor is on the root's
// origin.
void buildHut(engine::Object& root);

// A picket fence section 2 m long (along X), 1 m high and about 0.15 m thick, standing on the
// root's origin.
void buildFence(engine::Object& root);

}  // namespace models
