#include "platform/engine/physics/RayCallback.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/PhysicsBody.hpp"

namespace engine {

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    if (!ClosestRayResultCallback::needsCollision(proxy)) {
        return false;
    }
    if (ignore_ == nullptr) {
        return true;
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (body == nullptr) {
        return true;
    }
    const Transform& hit = body->collider.object().transform();
    return &hit.object() != ignore_ && !hit.isDescendantOf(ignore_->transform());
}

}  // namespace engine
