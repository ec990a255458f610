#include "platform/motor/FollowCamera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace motor {

namespace {

// The downward ray for the ground starts this far above the higher of camera and target.
constexpr float kRayHeadroom = 2.0f;
constexpr float kRayLength = 200.0f;

float wrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

}  // namespace

void FollowCamera::snap() {
    if (target) {
        place(desiredPosition());
    }
}

void FollowCamera::onStart() {
    if (const engine::Object* t = target.get()) {
        const glm::vec3 f = t->transform().forward();
        yaw_ = glm::degrees(std::atan2(f.x, f.z));  // start behind the target's back
        snap();
    }
}

void FollowCamera::onLateUpdate() {
    if (!target) {
        return;
    }
    const float dt = static_cast<float>(engine().time().deltaTime());
    turn(engine().input().lookX(), engine().input().lookY());
    const float blend = 1.0f - std::exp(-smoothing * dt);
    place(glm::mix(transform().position(), desiredPosition(), blend));
}

// Motion up the screen (negative y) tilts the view up, so the camera drops towards the ground.
void FollowCamera::turn(float dx, float dy) {
    const float perPixel = degreesPerPixel * sensitivity;
    yaw_ = wrapDegrees(yaw_ + dx * perPixel);
    pitch_ = std::clamp(pitch_ + (invertY ? -dy : dy) * perPixel, minPitch, maxPitch);
}

glm::vec3 FollowCamera::desiredPosition() const {
    return target->transform().position() + glm::vec3(0.0f, lookHeight, 0.0f) + orbitOffset();
}

// From the target's head to the camera: `distance` behind and `height` above the target at no
// tilt, swung up or down around the head by the tilt at the same range.
glm::vec3 FollowCamera::orbitOffset() const {
    const float rise = height - lookHeight;
    const float range = std::sqrt(distance * distance + rise * rise);
    const float elevation = std::atan2(rise, distance) + glm::radians(pitch_);
    const float yaw = glm::radians(yaw_);
    const glm::vec3 behind{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    return (behind * std::cos(elevation) + glm::vec3(0.0f, std::sin(elevation), 0.0f)) * range;
}

std::optional<float> FollowCamera::groundAt(glm::vec3 point) const {
    if (groundHeight) {
        return groundHeight(point);
    }
    auto* world = engine().services().find<engine::PhysicsWorld>();
    if (world == nullptr) {
        return std::nullopt;
    }
    const float top = std::max(point.y, target->transform().position().y + height) + kRayHeadroom;
    auto hit = world->raycast({point.x, top, point.z}, {0.0f, -1.0f, 0.0f}, kRayLength);
    if (!hit) {
        return std::nullopt;
    }
    return hit->point.y;
}

// Moves the camera to `position`, lifted clear of the ground, and turns it to the target's head.
void FollowCamera::place(glm::vec3 position) {
    if (auto ground = groundAt(position); ground && position.y < *ground + groundMargin) {
        position.y = *ground + groundMargin;
    }
    transform().setPosition(position);
    const glm::vec3 look =
        target->transform().position() + glm::vec3(0.0f, lookHeight, 0.0f) - position;
    if (glm::dot(look, look) > 1e-8f) {
        transform().setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
    }
}

}  // namespace motor
