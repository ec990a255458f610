#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "platform/engine/physics/SweepCallback.hpp"

namespace engine {

// The deepest overlap between a probe and the solids around it, as the push that frees the probe.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject& probe) : probe_(probe) {}

    // What characters pass through never pushes one out either.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocksCharacters(proxy) && ContactResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override;

    bool overlapping() const { return depth_ > 0.0f; }
    // Moving the probe by this clears the deepest overlap.
    glm::vec3 push() const { return direction_ * depth_; }

private:
    const btCollisionObject& probe_;
    glm::vec3 direction_{0.0f};
    float depth_ = 0.0f;
};

}  // namespace engine
