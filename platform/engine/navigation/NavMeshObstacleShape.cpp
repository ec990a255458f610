/*
 * Turns a centre, a full size and a yaw into the footprint and height range of a box.
 */
#include "platform/engine/navigation/NavMeshObstacleShape.hpp"

#include <cmath>

namespace engine {

NavMeshObstacleShape NavMeshObstacleShape::box(glm::vec3 centre, glm::vec3 size, float yawRadians) {
    const glm::vec3 right(std::cos(yawRadians), 0.0f, -std::sin(yawRadians));
    const glm::vec3 forward(std::sin(yawRadians), 0.0f, std::cos(yawRadians));
    const glm::vec3 x = right * (size.x * 0.5f);
    const glm::vec3 z = forward * (size.z * 0.5f);
    NavMeshObstacleShape shape;
    // The corners go around the box in order; swapping two neighbours would make the outline cross
    // itself.
    shape.corners = {centre - x - z, centre - x + z, centre + x + z, centre + x - z};
    shape.minY = centre.y - size.y * 0.5f;
    shape.maxY = centre.y + size.y * 0.5f;
    return shape;
}

}  // namespace engine
