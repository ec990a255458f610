#include "scenes/models/Shaping.hpp"

#include <cmath>

namespace models {

float jitter(glm::vec3 position, std::uint32_t seed) {
    // Positions are rounded first so that the doubled seam vertices of a primitive move together.
    const auto cell = glm::ivec3(glm::round(position * 1000.0f));
    auto h = static_cast<std::uint32_t>(cell.x) * 73856093U ^
             static_cast<std::uint32_t>(cell.y) * 19349663U ^
             static_cast<std::uint32_t>(cell.z) * 83492791U ^ seed * 2654435761U;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffU) / 32767.5f - 1.0f;
}

}  // namespace models
