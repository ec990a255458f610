/*
 * Describes the capsule from its two unscaled fields; centre and scale are applied later by the
 * physics world.
 */
#include "platform/engine/physics/CapsuleCollider.hpp"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

}  // namespace engine
