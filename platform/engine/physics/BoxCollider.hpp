/*
 * A box collider described by its full edge lengths, 1 by default.
 */
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ColliderShape shape() const override;
};

}  // namespace engine
