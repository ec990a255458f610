#pragma once

#include <glm/glm.hpp>

#include "levelplay/small/SOmobileFX_Abstract.hpp"

namespace levelplay {

// Drifts its object along its own axes.
class SOmobileFX_MoveBy : public SOmobileFX_Abstract {
public:
    glm::vec3 moveby{0.0f};  // units per second along the object's own axes

    void onUpdate() override;
};

}  // namespace levelplay
