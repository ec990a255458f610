#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/physics/ColliderShape.hpp"

class btCollisionShape;

namespace engine {

class Transform;

// The product of the local scales up the chain: exact under rotation, so that a tumbling body
// does not look rescaled (and get rebuilt) every step.
glm::vec3 worldScale(const Transform& t);

// Bullet's solid for a collider's shape at the object's world scale; never thinner than 1 mm.
std::unique_ptr<btCollisionShape> makeBulletShape(const ColliderShape& shape, glm::vec3 scale);

}  // namespace engine
