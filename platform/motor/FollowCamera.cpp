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
// Stopped by an obstacle, the camera keeps this much more room than the sphere needs, so that
// rounding in the sweep never leaves it touching.
constexpr float kStandOff = 0.05f;

float wrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

}  // namespace

void FollowCamera::snap() {
    if (target) {
        free_ = desiredPosition();
        shortening_ = 0.0f;
        place(0.0f);
    }
}

void FollowCamera::punch(float metres) {
    if (std::isfinite(metres) && metres > 0.0f) {
        punch_ = std::max(punch_, metres);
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
    free_ = glm::mix(free_.value_or(transform().position()), desiredPosition(), blend);
    punch_ *= std::exp(-punchRecovery * dt);
    place(dt);
}

// Motion up the screen (negative y) tilts the view up, so the camera drops towards the ground.
void FollowCamera::turn(float dx, float dy) {
    const float perPixel = degreesPerPixel * sensitivity;
    yaw_ = wrapDegrees(yaw_ + dx * perPixel);
    pitch_ = std::clamp(pitch_ + (invertY ? -dy : dy) * perPixel, minPitch, maxPitch);
}

glm::vec3 FollowCamera::desiredPosition() const {
    return head() + orbitOffset();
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

glm::vec3 FollowCamera::head() const {
    return target->transform().position() + glm::vec3(0.0f, lookHeight, 0.0f);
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

glm::vec3 FollowCamera::liftedAboveGround(glm::vec3 position) const {
    if (auto ground = groundAt(position); ground && position.y < *ground + groundMargin) {
        position.y = *ground + groundMargin;
    }
    return position;
}

// The camera's boom runs up from the head to the camera's height, then out to its place; each
// leg stops where the clearance sphere first meets a solid. The target's own colliders are
// passed through. An obstacle pulls the camera in at once; once it is gone the camera eases
// back out at the smoothing rate, never further than the way is clear.
glm::vec3 FollowCamera::clearOfColliders(glm::vec3 position, float dt) {
    auto* world = engine().services().find<engine::PhysicsWorld>();
    const glm::vec3 from = head();
    glm::vec3 elbow{from.x, std::max(position.y, from.y), from.z};
    glm::vec3 out = position - elbow;
    float reach = glm::length(out);
    float clear = reach;
    if (world != nullptr) {
        const float rise = elbow.y - from.y;
        if (auto hit = world->sphereCast(from, clearance, {0.0f, 1.0f, 0.0f}, rise, target.get())) {
            elbow.y = from.y + std::max(0.0f, hit->distance - kStandOff);
        }
        out = position - elbow;
        reach = glm::length(out);
        clear = reach;
        if (reach > 1e-4f) {
            if (auto hit = world->sphereCast(elbow, clearance, out, reach, target.get())) {
                clear = std::max(0.0f, hit->distance - kStandOff);
            }
        }
    }
    const float blend = 1.0f - std::exp(-smoothing * dt);
    shortening_ = std::max(reach - clear, shortening_ * (1.0f - blend));
    const float length = std::max(0.0f, reach - shortening_ - punch_);
    return reach > 1e-4f ? elbow + out * (length / reach) : elbow;
}

// Moves the camera to where it eases to, lifted clear of the ground and held out of colliders,
// and turns it to the target's head.
void FollowCamera::place(float dt) {
    const glm::vec3 position = clearOfColliders(liftedAboveGround(*free_), dt);
    transform().setPosition(position);
    const glm::vec3 look = head() - position;
    if (glm::dot(look, look) > 1e-8f) {
        transform().setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
    }
}

}  // namespace motor
