/*
 * A spherical collider, half a unit in radius unless changed.
 */
#pragma once

#include "platform/engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace engine
