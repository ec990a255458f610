#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/PhysicsBody.hpp"

namespace engine {

// Whether a character's capsule stops at the collider behind the proxy.
inline bool blocksCharacters(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    return body == nullptr || body->collider.blocksCharacters;
}

// The nearest hit of a swept shape, skipping the mover's own object and what characters pass
// through.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &self_ && blocksCharacters(proxy) &&
               ClosestConvexResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject& self_;
};

}  // namespace engine
