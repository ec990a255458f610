#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Object;
}

namespace motor {

// A third-person camera behind and above `target`. The horizontal drag axis "Mouse X" turns it
// around the target (yawSpeed degrees per second at full deflection); it eases towards its place
// (smoothing per second) and looks at the target's head (lookHeight). It never goes below the
// ground plus groundMargin: the ground is found by a downward ray through the PhysicsWorld, or
// by groundHeight when the scene gives one.
class FollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;
    float distance = 7.0f;
    float height = 3.5f;
    float lookHeight = 1.2f;
    float yawSpeed = 120.0f;
    float smoothing = 8.0f;
    float groundMargin = 0.5f;
    std::function<std::optional<float>(glm::vec3)> groundHeight;

    // Degrees about +Y; 0 looks along +Z.
    float yaw() const { return yaw_; }
    void setYaw(float degrees) { yaw_ = degrees; }
    // Puts the camera at its place at once (after the target was moved far, at a respawn).
    void snap();

    void onStart() override;
    void onLateUpdate() override;

private:
    glm::vec3 desiredPosition() const;
    std::optional<float> groundAt(glm::vec3 point) const;
    void place(glm::vec3 position);

    float yaw_ = 0.0f;
};

}  // namespace motor
