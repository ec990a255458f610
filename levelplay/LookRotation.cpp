/*
 * Builds a rotation from three perpendicular unit axes, the third being the wanted direction.
 */
#include "levelplay/LookRotation.hpp"

#include <cmath>

namespace levelplay {

glm::quat lookRotation(glm::vec3 direction) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length also yields the identity.
    if (!(length > 1e-6f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 forward = direction / length;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(forward, up)) > 0.999f) {
        up = glm::vec3(0.0f, 0.0f, -1.0f);  // looking straight up or down
    }
    // The operand order matters: up cross forward gives +X for a +Z forward, keeping the basis
    // right-handed.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

}  // namespace levelplay
