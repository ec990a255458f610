/*
 * Keeps the deepest contact seen during a contact test, with the direction that leads the probe
 * out.
 */
#include "platform/engine/physics/PenetrationCallback.hpp"

#include "platform/engine/physics/BulletConvert.hpp"

namespace engine {

btScalar PenetrationCallback::addSingleResult(btManifoldPoint& point,
                                              const btCollisionObjectWrapper* a, int, int,
                                              const btCollisionObjectWrapper*, int, int) {
    const float depth = -point.getDistance();
    // The kept depth starts at zero, so points that are apart or just touching are skipped and
    // leave no push.
    if (depth <= depth_) {
        return 0;
    }
    // The normal points from the second object towards the first.
    const glm::vec3 normal = fromBullet(point.m_normalWorldOnB);
    depth_ = depth;
    direction_ = a->getCollisionObject() == &probe_ ? normal : -normal;
    return 0;
}

}  // namespace engine
