/*
 * Turns a collider's plain shape description into a Bullet solid in world units. Scale is baked
 * into the dimensions here, so a change of scale means a new shape.
 */
#include "platform/engine/physics/BulletShape.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Transform.hpp"
#include "platform/engine/physics/BulletConvert.hpp"

namespace engine {

// Scales multiply per axis and ignore rotation: (2, 1, 1) under a parent of (3, 1, 1) gives (6, 1,
// 1).
glm::vec3 worldScale(const Transform& t) {
    glm::vec3 scale(1.0f);
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
        scale *= at->localScale();
    }
    return scale;
}

std::unique_ptr<btCollisionShape> makeBulletShape(const ColliderShape& s, glm::vec3 scale) {
    // Mirrored objects have negative scales; sizes need their magnitude.
    const glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBullet(glm::max(s.halfExtents * a, 0.001f)));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(s.radius * std::max({a.x, a.y, a.z}), 0.001f));
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(s.radius * std::max(a.x, a.z), 0.001f);
            const float height = s.height * a.y;
            // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 passes 1.
            return std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
        }
    }
    return nullptr;
}

}  // namespace engine
