#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Which way an upright object faces, kept as the unit direction (sin yaw, cos yaw) on the ground
// instead of an angle: turning a crowd towards its velocities every frame then needs no inverse
// trigonometry, only a dot and a cross product per agent.
struct Heading {
    // The most an agent may turn in one update, as the cosine and sine of that angle.
    struct TurnLimit {
        float cos = 1.0f;
        float sin = 0.0f;
        bool unlimited = false;  // half a turn or more: any direction is reached at once
        static TurnLimit ofRadians(float radians);
    };

    glm::vec2 direction{0.0f, 1.0f};  // (x, z)

    // The ground direction of a forward vector; straight along +z when it has none.
    static Heading of(glm::vec3 forward);
    // The heading that turns towards `target` (a ground direction of any length above zero) by
    // at most the limit, the shorter way round; a target straight behind turns one way or the
    // other by the whole limit.
    Heading turnedToward(glm::vec2 target, const TurnLimit& limit) const;
    // The rotation about the up axis that faces this way.
    glm::quat rotation() const;

    bool operator==(const Heading&) const = default;
};

}  // namespace engine
