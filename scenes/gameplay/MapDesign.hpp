#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "scenes/gameplay/LevelDesign.hpp"

namespace scenes::gameplay {

// The fixed dressing of one map root: its walkable ground, its water and its standing props.
struct MapDesign {
    glm::vec2 groundCenter{0.0f};
    glm::vec2 groundSize{100.0f};
    std::vector<LevelDesign::Water> water;
    std::vector<LevelDesign::Prop> props;
    // Ground paths drawn on the village map (bike routes), as strips between points.
    std::vector<std::vector<glm::vec2>> paths;
};

}  // namespace scenes::gameplay
