#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace models {

// A repeatable jitter in -1..1 for a position and a seed: the same lumps on every run.
float jitter(glm::vec3 position, std::uint32_t seed);

}  // namespace models
