/*
 * Collects the result of one contact test into a list that the caller owns; Bullet calls it back
 * for each contact point found.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class Collider;

// Gathers the colliders touching a probe object, each once.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, std::vector<Collider*>& found)
        : probe_(probe), found_(found) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override;

private:
    // Both are references, so the probe and the list must outlive the callback.
    const btCollisionObject& probe_;
    std::vector<Collider*>& found_;
};

}  // namespace engine
