#include "platform/engine/navigation/Heading.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

Heading::TurnLimit Heading::TurnLimit::ofRadians(float radians) {
    if (radians >= glm::pi<float>()) {
        return {-1.0f, 0.0f, true};
    }
    const float r = std::max(radians, 0.0f);
    return {std::cos(r), std::sin(r), false};
}

Heading Heading::of(glm::vec3 forward) {
    const glm::vec2 ground(forward.x, forward.z);
    const float length = glm::length(ground);
    return length > 1e-6f ? Heading{ground / length} : Heading{};
}

Heading Heading::turnedToward(glm::vec2 target, const TurnLimit& limit) const {
    const glm::vec2 to = glm::normalize(target);
    const glm::vec2 from = direction;
    // Positive when the target lies clockwise seen from above, the way yaw grows.
    const float sin = from.y * to.x - from.x * to.y;
    const float cos = glm::dot(from, to);
    if (limit.unlimited || cos >= limit.cos) {
        return {to};
    }
    const float s = sin >= 0.0f ? limit.sin : -limit.sin;
    const glm::vec2 turned(from.x * limit.cos + from.y * s, from.y * limit.cos - from.x * s);
    return {glm::normalize(turned)};
}

// Half the yaw from its sine and cosine: q = (cos yaw/2, 0, sin yaw/2, 0), normalised from
// (1 + cos yaw, 0, sin yaw, 0), which only breaks down facing exactly backwards.
glm::quat Heading::rotation() const {
    const float w = 1.0f + direction.y;
    if (w < 1e-6f) {
        return {0.0f, 0.0f, 1.0f, 0.0f};
    }
    return glm::normalize(glm::quat(w, 0.0f, direction.x, 0.0f));
}

}  // namespace engine
