#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace levelplay {

// A place in the level given by the scene: where the predator starts, where an attack leaves.
struct ScenePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace levelplay
