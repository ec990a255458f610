/*
 * Moves a character's capsule through the scene by shape sweeps, outside Bullet's own simulation.
 * The stages pass one capsule centre along by reference, each starting where the one before left
 * it, and gather the touched sides in shared flags. Only the final centre is turned back into an
 * object position; the caller must then place the Bullet object, which the overlap stage leaves at
 * a trial pose.
 */
#include "platform/engine/physics/CapsuleMover.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.hpp"
#include "platform/engine/physics/BulletConvert.hpp"
#include "platform/engine/physics/BulletScene.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/PenetrationCallback.hpp"
#include "platform/engine/physics/PhysicsBody.hpp"
#include "platform/engine/physics/SweepCallback.hpp"

namespace engine {
namespace {
constexpr float kTiny = 1e-5f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
}  // namespace

// The slope limit becomes the smallest upward part of a walkable normal: 45 degrees gives about
// 0.707, and flat ground has 1. The body must already have its Bullet object, which is
// dereferenced here.
CapsuleMover::CapsuleMover(BulletScene& scene, const PhysicsBody& body,
                           CharacterController& controller)
    : scene_(scene),
      body_(body),
      object_(*body.object),
      controller_(controller),
      walkableNormalY_(std::cos(glm::radians(std::clamp(controller.slopeLimit, 0.0f, 90.0f)))) {}

CollisionFlags CapsuleMover::move(glm::vec3 motion) {
    Transform& t = controller_.object().transform();
    const glm::vec3 offset = body_.builtCenter * body_.builtScale;
    glm::vec3 centre = t.position() + offset;
    CollisionFlags flags = CollisionFlags::None;
    depenetrate(centre);

    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    const float upward = std::max(motion.y, 0.0f);
    // Without sideways motion there is no step to climb, so a standing character is not lifted and
    // dropped.
    const float step =
        glm::length(horizontal) > kTiny ? std::max(controller_.stepOffset, 0.0f) : 0.0f;
    const float stepRisen = rise(centre, upward, step, flags);
    slide(centre, horizontal, flags);
    // The climbed step is given back on top of the downward motion: falling 0.2 after a free 0.3
    // step probes 0.5 down, so the character lands on the stair or returns to the floor.
    descend(centre, std::max(-motion.y, 0.0f) + stepRisen, flags);

    t.setPosition(centre - offset);
    return flags;
}

// Casts the upright capsule along delta and reports the first solid, with distance in world units:
// fraction 0.25 of a 2 unit sweep is 0.5. A motion too short to have a direction counts as no hit.
CapsuleMover::Hit CapsuleMover::sweep(glm::vec3 from, glm::vec3 delta) const {
    const float length = glm::length(delta);
    if (length < kTiny) {
        return {};
    }
    const btVector3 start = toBullet(from);
    const btVector3 end = toBullet(from + delta);
    SweepCallback callback(*body_.object, start, end);
    callback.m_collisionFilterGroup = collision_group::kCharacter;
    callback.m_collisionFilterMask = collision_group::kSolids;
    const auto* shape = static_cast<const btConvexShape*>(body_.shape.get());
    scene_.world().convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), start),
                                   btTransform(btQuaternion::getIdentity(), end), callback);
    if (!callback.hasHit()) {
        return {};
    }
    Hit hit;
    hit.hit = true;
    hit.distance = callback.m_closestHitFraction * length;
    const glm::vec3 n = fromBullet(callback.m_hitNormalWorld);
    // A degenerate normal cannot be normalized, so the surface is taken to face the motion.
    hit.normal = glm::length(n) > kTiny ? glm::normalize(n) : -delta / length;
    return hit;
}

// Frees the capsule from its deepest overlap, then tests again, because one push can drive it into
// another solid. It gives up after four rounds. The contact test reads the object's own transform,
// hence the update in each round.
void CapsuleMover::depenetrate(glm::vec3& centre) const {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        object_.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(centre)));
        PenetrationCallback callback(object_);
        callback.m_collisionFilterGroup = collision_group::kCharacter;
        callback.m_collisionFilterMask = collision_group::kSolids;
        scene_.world().contactTest(&object_, callback);
        if (!callback.overlapping()) {
            return;
        }
        centre += callback.push() * 1.01f;
    }
}

// Returns how much of the step height was climbed, which the descent gives back.
float CapsuleMover::rise(glm::vec3& centre, float upward, float step, CollisionFlags& flags) const {
    const float wanted = upward + step;
    if (wanted <= 0.0f) {
        return 0.0f;
    }
    const float skin = controller_.skinWidth;
    const Hit hit = sweep(centre, glm::vec3(0.0f, wanted + skin, 0.0f));
    float risen = wanted;
    if (hit.hit) {
        risen = std::clamp(hit.distance - skin, 0.0f, wanted);
        // Only a loss of the requested upward motion is a ceiling hit. With upward 0.1 and step
        // 0.3, rising 0.2 merely shortens the step to 0.1.
        if (risen < upward) {
            flags |= CollisionFlags::Above;
        }
    }
    centre.y += risen;
    return std::max(risen - upward, 0.0f);
}

void CapsuleMover::slide(glm::vec3& centre, glm::vec3 horizontal, CollisionFlags& flags) const {
    const float skin = controller_.skinWidth;
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < kTiny) {
            return;
        }
        const glm::vec3 dir = remaining / length;
        // Looking a skin further than the motion finds surfaces that the capsule would otherwise
        // end up too close to.
        const Hit hit = sweep(centre, dir * (length + skin));
        if (!hit.hit) {
            centre += remaining;
            return;
        }
        const float travel = std::clamp(hit.distance - skin, 0.0f, length);
        centre += dir * travel;
        remaining = dir * (length - travel);
        // Removing the part along the normal leaves motion along the surface. A head-on wall
        // leaves nothing; 0.6 into a 45 degree slope leaves 0.3 forward and 0.3 up.
        remaining -= hit.normal * glm::dot(remaining, hit.normal);
        if (hit.normal.y >= walkableNormalY_) {
            flags |= CollisionFlags::Below;  // a slope it can walk up: keep the climb
        } else {
            flags |=
                hit.normal.y < -walkableNormalY_ ? CollisionFlags::Above : CollisionFlags::Sides;
            remaining.y = 0.0f;  // walls and ceilings are not climbed
        }
    }
}

void CapsuleMover::descend(glm::vec3& centre, float downward, CollisionFlags& flags) const {
    // The probe reaches a little past the motion so that a character resting a skin above the
    // ground still counts as standing on it.
    const float skin = controller_.skinWidth;
    const Hit hit = sweep(centre, glm::vec3(0.0f, -(downward + 2.0f * skin), 0.0f));
    if (!hit.hit) {
        centre.y -= downward;
        return;
    }
    centre.y -= std::clamp(hit.distance - skin, 0.0f, downward);
    // An upward-facing surface counts as ground whatever its slope; the slope limit matters only
    // while sliding.
    if (hit.normal.y > 0.0f) {
        flags |= CollisionFlags::Below;
    } else {
        flags |= CollisionFlags::Sides;
    }
}

}  // namespace engine
