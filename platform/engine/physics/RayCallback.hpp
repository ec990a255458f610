#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class Object;

// Whether the proxy is one of the colliders of `ignore` or of its children (never, for null).
bool belongsTo(const btBroadphaseProxy* proxy, const Object* ignore);

// The nearest ray hit, passing through the colliders of one object and its children (the
// caster's own body, usually).
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, const Object* ignore)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestRayResultCallback::needsCollision(proxy) && !belongsTo(proxy, ignore_);
    }

private:
    const Object* ignore_;
};

// The nearest hit of a swept sphere, with the same pass-through as RayCallback.
class SphereCastCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SphereCastCallback(const btVector3& from, const btVector3& to, const Object* ignore)
        : ClosestConvexResultCallback(from, to), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestConvexResultCallback::needsCollision(proxy) && !belongsTo(proxy, ignore_);
    }

private:
    const Object* ignore_;
};

}  // namespace engine
