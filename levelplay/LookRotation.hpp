#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace levelplay {

// The rotation that turns the object's forward (+Z) along `direction`, keeping +Y up; the
// identity for a zero direction.
glm::quat lookRotation(glm::vec3 direction);

}  // namespace levelplay
