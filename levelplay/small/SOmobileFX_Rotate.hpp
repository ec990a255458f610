#pragma once

#include <glm/glm.hpp>

#include "levelplay/small/SOmobileFX_Abstract.hpp"

namespace levelplay {

// Spins its object about its own axes.
class SOmobileFX_Rotate : public SOmobileFX_Abstract {
public:
    glm::vec3 rotation{0.0f};  // degrees per second about the object's own axes

    void onUpdate() override;
};

}  // namespace levelplay
