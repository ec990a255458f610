/*
 * Tests spheres against the view volume of a camera at the origin. The frustum is built from
 * projection times view matrix, and mayShow may say no only when a sphere lies wholly outside.
 * Spheres that touch or cross an edge must stay, or objects would vanish at the rim of the
 * picture.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/window/SceneRenderer.hpp"
#include "platform/window/ViewFrustum.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

struct SphereCase {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool mayShow;
};

// The game's camera at the origin looking along +Z, as the scene renderer sets it up.
window::ViewFrustum cameraAtOrigin() {
    // This engine lives only until the return; the view matrix is worked out before its camera
    // object goes.
    testing_support::TestEngine game;
    engine::Object& eye = game->createObject("Eye");
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    return window::ViewFrustum(projection * window::SceneRenderer::viewMatrix(eye.transform()));
}

TEST(ViewFrustum, LeavesOutOnlySpheresWhollyOutsideTheView) {
    const window::ViewFrustum view = cameraAtOrigin();
    // The slanted right edge is nearer than the sideways gap suggests: at x = 11 the gap is 0.74
    // but the distance 0.51, under the radius of 1; at x = 12 it is 1.21.
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, 10}, 1, true},
        {"behind the camera", {0, 0, -10}, 1, false},
        {"behind, but reaching past the camera", {0, 0, -10}, 12, true},
        {"far off to the right", {100, 0, 10}, 1, false},
        {"far off to the left", {-100, 0, 10}, 1, false},
        {"high above", {0, 100, 10}, 1, false},
        // At 10 m ahead the right edge is 10.26 m out (60 degrees high, 16:9).
        {"right of the edge, touching it", {11, 0, 10}, 1, true},
        {"right of the edge, clear of it", {12, 0, 10}, 1, false},
        {"beyond the far plane", {0, 0, 520}, 10, false},
        {"across the far plane", {0, 0, 505}, 10, true},
    };
    for (const SphereCase& c : cases) {
        EXPECT_EQ(view.mayShow(c.centre, c.radius), c.mayShow) << c.what;
    }
}

}  // namespace
