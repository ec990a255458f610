/*
 * Lets ray and sphere casts pass through one object's own colliders, by going from Bullet's proxy
 * back to the engine object.
 */
#include "platform/engine/physics/RayCallback.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/PhysicsBody.hpp"

namespace engine {

bool belongsTo(const btBroadphaseProxy* proxy, const Object* ignore) {
    if (ignore == nullptr) {
        return false;
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    // With no user pointer there is no engine collider to compare, so the query can still hit it.
    if (body == nullptr) {
        return false;
    }
    const Transform& hit = body->collider.object().transform();
    return &hit.object() == ignore || hit.isDescendantOf(ignore->transform());
}

}  // namespace engine
