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

// A third-person camera behind and above `target`. The look motion of the input (the captured
// mouse, a drag over the world) turns it around the target and tilts it up and down around the
// target's head: degreesPerPixel times sensitivity for each pixel, whatever the frame rate, with
// the tilt held between minPitch and maxPitch of the shipped framing and turned round by invertY.
// It eases towards its place (smoothing per second) and looks at the target's head (lookHeight).
// It never goes below the ground plus groundMargin: the ground is found by a downward ray through
// the PhysicsWorld, or by groundHeight when the scene gives one. With a PhysicsWorld it never ends
// a frame inside a solid collider either: a sphere of `clearance` metres is swept from the head up
// to the camera's height and then back to its place, and the camera stops short of whatever the
// sphere meets at once, easing back out once the way is clear.
class FollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;
    float distance = 7.0f;
    float height = 3.5f;
    float lookHeight = 1.2f;
    // A half turn takes about 450 pixels of mouse at sensitivity 1.
    float degreesPerPixel = 0.4f;
    float sensitivity = 1.0f;
    bool invertY = false;
    float minPitch = -15.0f;
    float maxPitch = 40.0f;
    float smoothing = 8.0f;
    float groundMargin = 0.5f;
    float clearance = 0.3f;
    // How fast a punch dies away (per second).
    float punchRecovery = 6.0f;
    std::function<std::optional<float>(glm::vec3)> groundHeight;

    // Degrees about +Y; 0 looks along +Z.
    float yaw() const { return yaw_; }
    void setYaw(float degrees) { yaw_ = degrees; }
    // Degrees of tilt above (positive) or below the shipped framing.
    float pitch() const { return pitch_; }
    // Puts the camera at its place at once (after the target was moved far, at a respawn).
    void snap();
    // A short jolt towards the target (a catch landing): `metres` nearer at once, easing back.
    void punch(float metres);
    float punchOffset() const { return punch_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    void turn(float dx, float dy);
    glm::vec3 desiredPosition() const;
    glm::vec3 orbitOffset() const;
    glm::vec3 head() const;
    std::optional<float> groundAt(glm::vec3 point) const;
    glm::vec3 liftedAboveGround(glm::vec3 position) const;
    glm::vec3 clearOfColliders(glm::vec3 position, float dt);
    void place(float dt);

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    // Where the camera eases to, as if nothing stood in the way; from the camera's own place at
    // first.
    std::optional<glm::vec3> free_;
    float shortening_ = 0.0f;  // how much nearer than free_ an obstacle holds it
    float punch_ = 0.0f;
};

}  // namespace motor
