/*
 * Builds the shape description afresh from the current radius at each call.
 */
#include "platform/engine/physics/SphereCollider.hpp"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

}  // namespace engine
