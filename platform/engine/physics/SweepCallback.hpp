#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// The nearest hit of a swept shape, skipping the mover's own object.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &self_ &&
               ClosestConvexResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject& self_;
};

}  // namespace engine
