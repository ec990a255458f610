#pragma once

#include <array>
#include <glm/glm.hpp>

namespace window {

// The space a camera sees, as six planes taken from its view-projection matrix. Lets the scene
// renderer leave out objects that cannot reach a single pixel.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // False only when the whole sphere lies outside the view (a sphere near a corner may pass
    // without showing: the test is conservative).
    bool mayShow(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // inward normal in xyz, offset in w
};

}  // namespace window
