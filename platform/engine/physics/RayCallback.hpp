#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class Object;

// The nearest ray hit, passing through the colliders of one object and its children (the
// caster's own body, usually).
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, const Object* ignore)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;

private:
    const Object* ignore_;
};

}  // namespace engine
