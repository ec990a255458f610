/*
 * Moves and tilts all the model's parts as one rigid body while the animator is in "Attack", and
 * puts them back at zero offset and no rotation once weight_ has run down to 0.
 */
#include "scenes/gameplay/EatingPose.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/animation/Animator.hpp"

namespace scenes::gameplay {
namespace {

// A full blend takes 1 / 10 = 0.1 s.
constexpr float kBlendPerSecond = 10.0f;
// The body pivots at its hind legs, so the snout lifts and the tail hardly moves.
constexpr glm::vec3 kPivot{0.0f, 0.0f, -0.8f};

}  // namespace

void EatingPose::onUpdate() {
    const engine::Animator* a = animator.get();
    const bool eating = a != nullptr && a->isInState("Attack");
    const auto dt = static_cast<float>(engine().time().deltaTime());
    weight_ = std::clamp(weight_ + (eating ? dt : -dt) * kBlendPerSecond, 0.0f, 1.0f);
    if (weight_ <= 0.0f && !eating) {
        for (engine::Transform* part : parts) {
            part->setLocalPosition(glm::vec3(0.0f));
            part->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        return;
    }
    const float t = eating ? a->stateTime() : 0.0f;
    const float lunge = kLunge * std::min(t / 0.12f, 1.0f) * weight_;
    // Starts at 0, so the head does not jump as the pose begins. At three chomps a second it peaks
    // at 1 after 1/6 s, which is the full 8 degrees, and is back at 0 after 1/3 s.
    const float bite = 0.5f - 0.5f * std::cos(glm::two_pi<float>() * kChompsPerSecond * t);
    // A negative turn about +X lifts the snout (+Z) upwards.
    const glm::quat lift =
        glm::angleAxis(-glm::radians(kChompDegrees) * bite * weight_, glm::vec3(1.0f, 0.0f, 0.0f));
    // The rotation turns about the part's own origin. Adding kPivot - lift * kPivot cancels the
    // shift this gives the pivot, so that point moves by the lunge alone.
    const glm::vec3 offset = kPivot - lift * kPivot + glm::vec3(0.0f, 0.0f, lunge);
    for (engine::Transform* part : parts) {
        part->setLocalPosition(offset);
        part->setLocalRotation(lift);
    }
}

}  // namespace scenes::gameplay
