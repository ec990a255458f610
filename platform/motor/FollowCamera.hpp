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
// by groundHeight when the scene gives one. With a PhysicsWorld it never ends a frame inside a
// solid collider either: a sphere of `clearance` metres is swept from the head up to the
// camera's height and then back to its place, and the camera stops short of whatever the sphere
// meets at once, easing back out once the way is clear.
class FollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;
    float distance = 7.0f;
    float height = 3.5f;
    float lookHeight = 1.2f;
    float yawSpeed = 120.0f;
    // The vertical axis "Mouse Y" tilts the view: looking up lowers the camera behind the target,
    // looking down raises it, tiltSpeed metres a second at full deflection, between lowest and
    // highest above the target.
    float tiltSpeed = 4.0f;
    float lowest = 1.0f;
    float highest = 7.0f;
    float smoothing = 8.0f;
    float groundMargin = 0.5f;
    float clearance = 0.3f;
    // How fast a punch dies away (per second).
    float punchRecovery = 6.0f;
    std::function<std::optional<float>(glm::vec3)> groundHeight;

    // Degrees about +Y; 0 looks along +Z.
    float yaw() const { return yaw_; }
    // The camera's height above the target as the player has tilted it (height at first).
    float tiltedHeight() const { return height + tilt_; }
    void setYaw(float degrees) { yaw_ = degrees; }
    // Puts the camera at its place at once (after the target was moved far, at a respawn).
    void snap();
    // A short jolt towards the target (a catch landing): `metres` nearer at once, easing back.
    void punch(float metres);
    float punchOffset() const { return punch_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    glm::vec3 desiredPosition() const;
    glm::vec3 head() const;
    std::optional<float> groundAt(glm::vec3 point) const;
    glm::vec3 liftedAboveGround(glm::vec3 position) const;
    glm::vec3 clearOfColliders(glm::vec3 position, float dt);
    void place(float dt);

    float yaw_ = 0.0f;
    float tilt_ = 0.0f;  // added to height
    // Where the camera eases to, as if nothing stood in the way; from the camera's own place at
    // first.
    std::optional<glm::vec3> free_;
    float shortening_ = 0.0f;  // how much nearer than free_ an obstacle holds it
    float punch_ = 0.0f;
};

}  // namespace motor
