#pragma once

#include "platform/engine/physics/Collider.hpp"

namespace engine {

// A capsule standing along the object's Y axis; height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape shape() const override;
};

}  // namespace engine
