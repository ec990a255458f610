#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class CharacterController;
class Object;
}  // namespace engine

namespace motor {

// Moves a third-person character from the joystick. The axes "Horizontal" and "Vertical" steer
// relative to the camera's heading (cameraRef; a FollowCamera's yaw when it carries one); the
// character walks, or runs while isRunning() says so, turns to face where it goes, jumps on the
// button "Jump" and dodge-rolls on the button "Roll". All motion goes through the
// engine::CharacterController on the same object. While canControl is false the input is
// ignored: the character slows to a halt but still falls.
class CharacterMotor : public engine::Behaviour {
public:
    bool canControl = true;
    float walkSpeed = 4.0f;
    float runSpeed = 9.0f;
    float jumpSpeed = 6.0f;
    float gravity = 20.0f;
    // Horizontal speed change per second, and turning speed in degrees per second.
    float acceleration = 40.0f;
    float turnSpeed = 720.0f;
    float rollSpeed = 11.0f;
    float rollDuration = 0.5f;
    std::string rollState = "roll";

    std::function<bool()> isRunning;
    std::function<void(const std::string&)> onDodgeRoll;
    engine::Ref<engine::Object> cameraRef;

    glm::vec3 velocity() const { return velocity_; }
    bool grounded() const { return grounded_; }
    bool rolling() const { return rollTimeLeft_ > 0.0f; }
    // Starts a dodge roll along the stick (or straight ahead); false while in the air, already
    // rolling or without control.
    bool dodgeRoll();
    // Drops all motion at once: the character was put somewhere else (back on the map after a
    // fall) and must not carry its old speed there.
    void stop();

    void onStart() override;
    void onUpdate() override;

private:
    glm::vec3 inputDirection() const;
    float cameraYaw() const;
    float targetSpeed() const;
    void steer(glm::vec3 direction, float dt);
    void faceTowards(glm::vec3 direction, float dt);
    void applyMotion(float dt);

    engine::CharacterController* controller_ = nullptr;
    glm::vec3 velocity_{0.0f};
    glm::vec3 rollDirection_{0.0f};
    float rollTimeLeft_ = 0.0f;
    bool grounded_ = false;
};

}  // namespace motor
