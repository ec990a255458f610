#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/window/SceneRenderer.hpp"
#include "platform/window/SkyPass.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

struct CameraCase {
    const char* what;
    float pitchDegrees;  // positive looks down, as the follow camera does
    float yawDegrees;
    float rollDegrees;
    float height;
};

struct Camera {
    glm::mat4 inverseViewProjection;
    glm::vec3 eye;
};

Camera cameraFor(const CameraCase& c) {
    testing_support::TestEngine game;
    engine::Object& eye = game->createObject("Eye");
    eye.transform().setPosition({12.0f, c.height, -30.0f});
    eye.transform().setRotation(glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(c.pitchDegrees), glm::vec3(1, 0, 0)) *
                                glm::angleAxis(glm::radians(c.rollDegrees), glm::vec3(0, 0, 1)));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 400.0f);
    return {glm::inverse(projection * window::SceneRenderer::viewMatrix(eye.transform())),
            eye.transform().position()};
}

// Whether the pixel at screen position (x, y) looks at the sky, worked out the long way.
bool rises(const Camera& camera, float x, float y) {
    const glm::vec4 far = camera.inverseViewProjection * glm::vec4(x, y, 1.0f, 1.0f);
    return far.y / far.w > camera.eye.y;
}

// The lowest screen height at which a point of a 129 x 73 grid looks at the sky; 2 when none.
float lowestRisingRow(const Camera& camera) {
    constexpr int kColumns = 129;
    constexpr int kRows = 73;
    for (int row = 0; row < kRows; ++row) {
        const float y = -1.0f + 2.0f * static_cast<float>(row) / (kRows - 1);
        for (int column = 0; column < kColumns; ++column) {
            const float x = -1.0f + 2.0f * static_cast<float>(column) / (kColumns - 1);
            if (rises(camera, x, y)) {
                return y;
            }
        }
    }
    return 2.0f;
}

// No pixel that shows sky is left below the band, and for a level camera the band starts at
// the horizon, not lower: that is where the frame saves its work.
TEST(SkyPass, TheBandHoldsEverySkyPixelAndStartsAtTheHorizon) {
    const CameraCase cases[] = {
        {"looking level", 0.0f, 0.0f, 0.0f, 5.0f},
        {"the follow camera, looking down", 18.0f, 40.0f, 0.0f, 6.0f},
        {"looking down steeply, the horizon above the screen", 50.0f, -120.0f, 0.0f, 8.0f},
        {"looking up, the horizon below the screen", -45.0f, 200.0f, 0.0f, 2.0f},
        {"high above the map", 25.0f, 10.0f, 0.0f, 90.0f},
        {"below the ground", 10.0f, 0.0f, 0.0f, -3.0f},
        {"rolled a little", 15.0f, 75.0f, 12.0f, 5.0f},
        {"rolled on its side", 10.0f, 0.0f, 90.0f, 5.0f},
        {"upside down", 20.0f, 0.0f, 180.0f, 5.0f},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Camera camera = cameraFor(c);
        const float cut = window::SkyPass::horizonCut(camera.inverseViewProjection, camera.eye);
        const float lowest = lowestRisingRow(camera);
        if (lowest > 1.0f) {
            EXPECT_GE(cut, 1.0f);  // no sky shows: nothing is drawn
            continue;
        }
        EXPECT_LE(cut, lowest);
        if (c.rollDegrees == 0.0f) {
            // Within the grid's row spacing (2/72) and the pixel of margin.
            EXPECT_GT(cut, lowest - 0.05f);
        }
    }
}

TEST(SkyPass, TheBandCoversTheScreenWhereTheHorizonCannotBeFollowed) {
    const CameraCase cases[] = {
        {"rolled on its side", 10.0f, 0.0f, 90.0f, 5.0f},
        {"upside down", 20.0f, 0.0f, 180.0f, 5.0f},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Camera camera = cameraFor(c);
        EXPECT_EQ(window::SkyPass::horizonCut(camera.inverseViewProjection, camera.eye), -1.0f);
    }
}

}  // namespace
