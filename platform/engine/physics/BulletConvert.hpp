/*
 * Converts vectors and quaternions between glm and Bullet. The glm quaternion constructor takes w
 * first and Bullet's takes it last, hence the different orders.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 toBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat fromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
