/*
 * Each update turns the input into a velocity, then moves the character by it once. A roll
 * overrides the horizontal part, otherwise it is steered towards the stick; jumping and gravity
 * work on the vertical part alone. applyMotion comes last and settles whether the character is
 * grounded, so the roll and jump checks rely on the frame before.
 */
#include "platform/motor/CharacterMotor.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/motor/FollowCamera.hpp"

namespace motor {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// 0 faces +Z and 90 degrees faces +X, which matches a rotation about kUp by the same angle.
float headingOf(glm::vec3 direction) {
    return std::atan2(direction.x, direction.z);
}

}  // namespace

bool CharacterMotor::dodgeRoll() {
    if (!canControl || rolling() || !grounded_) {
        return false;
    }
    // A stick barely pushed counts as released, and the roll goes where the character faces.
    glm::vec3 direction = inputDirection();
    if (glm::length(direction) < 0.1f) {
        direction = flat(transform().forward());
    }
    const float length = glm::length(direction);
    // Facing straight up or down leaves nothing on the ground to roll along, and dividing by that
    // length would spoil the velocity.
    if (length < 1e-4f) {
        return false;
    }
    rollDirection_ = direction / length;
    rollTimeLeft_ = rollDuration;
    transform().setRotation(glm::angleAxis(headingOf(rollDirection_), kUp));
    if (onDodgeRoll) {
        onDodgeRoll(rollState);
    }
    return true;
}

void CharacterMotor::onStart() {
    controller_ = object().getComponent<engine::CharacterController>();
}

void CharacterMotor::onUpdate() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (dt <= 0.0f) {
        return;
    }
    engine::Input& input = engine().input();
    // Handled before the jump, so that pressing both buttons in one frame rolls and does not jump.
    if (canControl && input.buttonDown("Roll")) {
        dodgeRoll();
    }
    if (rolling()) {
        rollTimeLeft_ -= dt;
        // Set outright, not through steer, so a roll is at full speed from its first frame. Losing
        // control midway does not end it.
        velocity_.x = rollDirection_.x * rollSpeed;
        velocity_.z = rollDirection_.z * rollSpeed;
    } else {
        const glm::vec3 direction = canControl ? inputDirection() : glm::vec3(0.0f);
        steer(direction, dt);
        faceTowards(direction, dt);
    }
    if (canControl && grounded_ && !rolling() && input.buttonDown("Jump")) {
        velocity_.y = jumpSpeed;
        grounded_ = false;
    }
    velocity_.y -= gravity * dt;
    applyMotion(dt);
}

// The stick as a direction on the ground, turned by the camera's heading: pushing up walks away
// from the camera. Its length (up to 1) scales the speed.
glm::vec3 CharacterMotor::inputDirection() const {
    const engine::Input& input = engine().input();
    glm::vec2 stick{input.axis("Horizontal"), input.axis("Vertical")};
    // A NaN let through here would stay in velocity_, since steer builds each step on the last.
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) {
        return glm::vec3(0.0f);
    }
    const float magnitude = glm::length(stick);
    // A full diagonal (1, 1) has length 1.41 and is cut to (0.71, 0.71), so diagonals are no
    // faster; smaller pushes keep their length.
    if (magnitude > 1.0f) {
        stick /= magnitude;
    }
    const float yaw = glm::radians(cameraYaw());
    const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const glm::vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    return forward * stick.y + right * stick.x;
}

float CharacterMotor::cameraYaw() const {
    const engine::Object* camera = cameraRef.get();
    if (camera == nullptr) {
        return 0.0f;
    }
    // The follow camera's own yaw is preferred to its transform, which lags behind while the
    // camera eases into place.
    if (const auto* follow = camera->getComponent<FollowCamera>()) {
        return follow->yaw();
    }
    const glm::vec3 f = flat(camera->transform().forward());
    return glm::dot(f, f) > 1e-8f ? glm::degrees(headingOf(f)) : 0.0f;
}

void CharacterMotor::stop() {
    velocity_ = glm::vec3(0.0f);
    rollTimeLeft_ = 0.0f;
}

float CharacterMotor::targetSpeed() const {
    // An empty isRunning means walking; calling it unchecked would throw.
    return isRunning && isRunning() ? runSpeed : walkSpeed;
}

void CharacterMotor::steer(glm::vec3 direction, float dt) {
    const glm::vec3 wanted = direction * targetSpeed();
    const glm::vec3 current = flat(velocity_);
    const glm::vec3 change = wanted - current;
    const float length = glm::length(change);
    const float most = acceleration * dt;
    // At 40 per second and a 0.02 second frame the speed changes by at most 0.8, so reaching a
    // walk of 4 from rest takes five frames. The first case also covers no change at all, where
    // the division would fail.
    const glm::vec3 next = length <= most ? wanted : current + change * (most / length);
    velocity_.x = next.x;
    velocity_.z = next.z;
}

void CharacterMotor::faceTowards(glm::vec3 direction, float dt) {
    if (glm::length(direction) < 0.05f) {
        return;
    }
    const glm::quat goal = glm::angleAxis(headingOf(direction), kUp);
    const glm::quat now = transform().rotation();
    // A quaternion and its negative are the same turn, hence the fabs; the min keeps rounding from
    // pushing acos out of its domain.
    const float angle =
        glm::degrees(2.0f * std::acos(std::min(std::fabs(glm::dot(now, goal)), 1.0f)));
    const float most = turnSpeed * dt;
    transform().setRotation(angle <= most ? goal : glm::slerp(now, goal, most / angle));
}

void CharacterMotor::applyMotion(float dt) {
    const glm::vec3 motion = velocity_ * dt;
    if (controller_ == nullptr) {
        // No collision body: glide over the ground plane it stands on.
        transform().translate(flat(motion));
        velocity_.y = 0.0f;
        grounded_ = true;
        return;
    }
    const engine::CollisionFlags flags = controller_->move(motion);
    grounded_ = controller_->isGrounded();
    // Landing drops the fall speed, or gravity would pile up for as long as the character stands.
    if (grounded_ && velocity_.y < 0.0f) {
        velocity_.y = 0.0f;
    }
    if (engine::hasFlag(flags, engine::CollisionFlags::Above) && velocity_.y > 0.0f) {
        velocity_.y = 0.0f;  // head against a ceiling
    }
}

}  // namespace motor
