#include "platform/window/ViewFrustum.hpp"

namespace window {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    // A clip-space point is inside when -w <= x, y, z <= w; each bound is a row sum of the matrix.
    const glm::mat4 rows = glm::transpose(viewProjection);
    planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (glm::vec4& plane : planes_) {
        plane /= glm::length(glm::vec3(plane));
    }
}

bool ViewFrustum::mayShow(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace window
