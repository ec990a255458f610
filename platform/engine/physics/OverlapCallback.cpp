/*
 * Turns Bullet's contact points with a probe into a list of colliders, using the record behind
 * each object's user pointer.
 */
#include "platform/engine/physics/OverlapCallback.hpp"

#include <algorithm>

#include "platform/engine/physics/PhysicsBody.hpp"

namespace engine {

btScalar OverlapCallback::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a,
                                          int, int, const btCollisionObjectWrapper* b, int, int) {
    // A positive distance means near but still apart.
    if (point.getDistance() > 0.0f) {
        return 0;
    }
    const btCollisionObject* other =
        a->getCollisionObject() == &probe_ ? b->getCollisionObject() : a->getCollisionObject();
    auto* body = static_cast<PhysicsBody*>(other->getUserPointer());
    // Several contact points can come from one collider, so it is looked up before being added.
    if (body != nullptr &&
        std::find(found_.begin(), found_.end(), &body->collider) == found_.end()) {
        found_.push_back(&body->collider);
    }
    return 0;
}

}  // namespace engine
