/*
 * Gives the physics shape as half extents, half of the edge lengths.
 */
#include "platform/engine/physics/BoxCollider.hpp"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = size * 0.5f;
    return s;
}

}  // namespace engine
