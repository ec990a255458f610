/*
 * Checks where a camera trailing a target ends up and which way it looks. Look input turns yaw and
 * pitch, which set the camera's place behind and above the target; its position eases there over
 * several frames, while ground and obstacles hold it off. Tests feed input or move the scene, step
 * the engine, and allow a second or two of play where the eased end point matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/motor/FollowCamera.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() : target(te->createObject("predator")), cam(te->createObject("cam")) {
        follow = &cam.addComponent<motor::FollowCamera>();
        follow->target = target.ref();
    }

    glm::vec3 head() const {
        return target.transform().position() + glm::vec3(0.0f, follow->lookHeight, 0.0f);
    }

    void expectLooksAtHead() const {
        const glm::vec3 toHead = glm::normalize(head() - cam.transform().position());
        // 0.9999 is the cosine of about 0.8 degrees.
        EXPECT_GT(glm::dot(cam.transform().forward(), toHead), 0.9999f);
    }

    testing_support::TestEngine te;
    engine::Object& target;
    engine::Object& cam;
    motor::FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, StartsBehindAndAboveTheTargetLookingAtItsHead) {
    target.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The first step puts the camera in place without easing and takes over the target's heading:
    // at yaw 90 the target faces +X, so behind it is x = -distance.
    te->step();
    EXPECT_NEAR(follow->yaw(), 90.0f, 1e-3f);
    const glm::vec3 p = cam.transform().position();
    EXPECT_NEAR(p.x, -follow->distance, 1e-3f);
    EXPECT_NEAR(p.y, follow->height, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    expectLooksAtHead();
}

TEST_F(FollowCameraTest, DragTurnsItAroundTheTarget) {
    te->step();
    for (int frame = 0; frame < 30; ++frame) {
        te->input().addLook(5.0f, 0.0f);
        te->step();
    }
    // 30 frames of 5 pixels make 150. The heading follows the input at once; the position is what
    // still has to ease.
    EXPECT_NEAR(follow->yaw(), 150.0f * follow->degreesPerPixel, 1e-3f);
    te->runGameSeconds(2.0);  // let it ease into place
    const float yaw = glm::radians(follow->yaw());
    // Behind is the heading (sin yaw, cos yaw) reversed, so yaw 0 gives z = -distance.
    const glm::vec3 expected{-std::sin(yaw) * follow->distance, follow->height,
                             -std::cos(yaw) * follow->distance};
    EXPECT_LT(glm::distance(cam.transform().position(), expected), 0.01f);
    expectLooksAtHead();
}

TEST_F(FollowCameraTest, EasesAfterAMovingTarget) {
    te->step();
    target.transform().setPosition({0.0f, 0.0f, 10.0f});
    te->step();
    // The place to reach is 7 behind the target at z = 10 and 3.5 up. The camera started 10 m away
    // from it, so a lag above 5 means less than half was covered.
    const float lag = glm::distance(cam.transform().position(), glm::vec3(0, 3.5f, 3.0f));
    EXPECT_GT(lag, 5.0f);  // one frame covers only a part of the way
    te->runGameSeconds(2.0);
    EXPECT_LT(glm::distance(cam.transform().position(), glm::vec3(0, 3.5f, 3.0f)), 0.01f);
}

TEST_F(FollowCameraTest, StaysAboveTheGroundFunction) {
    // The camera's own place, 7 behind at a height of 3.5, lies below this cliff top of 5, so it
    // must be lifted to the top plus the margin.
    follow->groundHeight = [](glm::vec3 p) -> std::optional<float> {
        return p.z < -2.0f ? std::optional<float>(5.0f) : std::nullopt;  // a cliff behind
    };
    te->runGameSeconds(0.5);
    EXPECT_NEAR(cam.transform().position().y, 5.0f + follow->groundMargin, 1e-3f);
    expectLooksAtHead();
}

TEST_F(FollowCameraTest, StaysAboveSolidGroundFoundByRay) {
    engine::PhysicsWorld::install(*te);
    engine::Object& dune = te->createObject("dune");
    dune.transform().setPosition({0.0f, 2.0f, -7.0f});
    // Covers z from -10 to -4, with the camera's place at -7 in the middle; at its plain height of
    // 3.5 the camera would be inside the box.
    dune.addComponent<engine::BoxCollider>().size = {6.0f, 4.0f, 6.0f};  // top at y = 4
    te->runGameSeconds(0.5);
    EXPECT_NEAR(cam.transform().position().y, 4.0f + follow->groundMargin, 0.05f);

    dune.setActive(false);  // the dune gone, the camera settles back at its height
    te->runGameSeconds(2.0);
    EXPECT_NEAR(cam.transform().position().y, follow->height, 0.05f);
}

// A wall between the head and the camera's place, and a hut roof over the head: the camera is
// held on the near side in the same frame the obstacle appears, and settles back once it is gone.
TEST_F(FollowCameraTest, StopsShortOfWhatStandsBetweenItAndTheTarget) {
    struct Case {
        const char* what;
        glm::vec3 centre;
        glm::vec3 size;
    };
    // The wall spans z -4.5 to -3.5, between the target at 0 and the camera at -7. The roof spans
    // y 2.3 to 2.7, under the camera's height of 3.5.
    const Case cases[] = {
        {"wall behind", {0.0f, 3.0f, -4.0f}, {10.0f, 6.0f, 1.0f}},
        {"roof over the head", {0.0f, 2.5f, -2.0f}, {10.0f, 0.4f, 10.0f}},
    };
    auto& world = engine::PhysicsWorld::install(*te);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        te->runGameSeconds(1.0);
        const float free = glm::distance(cam.transform().position(), head());
        engine::Object& block = te->createObject("block");
        block.transform().setPosition(c.centre);
        block.addComponent<engine::BoxCollider>().size = c.size;
        // One step must be enough: easing inwards would leave the camera behind the block for some
        // frames. The empty sphere then shows that `clearance` is kept from the block, not merely
        // that the camera is outside it.
        te->step();
        EXPECT_TRUE(world.overlapSphere(cam.transform().position(), follow->clearance).empty());
        EXPECT_LT(glm::distance(cam.transform().position(), head()), free - 0.5f);
        expectLooksAtHead();
        block.setActive(false);
        te->runGameSeconds(2.0);
        EXPECT_NEAR(glm::distance(cam.transform().position(), head()), free, 0.01f);
        te->remove(block);
    }
}

TEST_F(FollowCameraTest, PunchJoltsItTowardsTheTargetAndEasesBack) {
    te->runGameSeconds(1.0);
    const float rest = glm::distance(cam.transform().position(), head());
    follow->punch(1.0f);
    te->step();
    // A punch of 1 brings the camera between 0.8 and 1.0 closer after one frame, and the loss of
    // distance then fades away.
    const float punched = glm::distance(cam.transform().position(), head());
    EXPECT_LT(punched, rest - 0.8f);
    EXPECT_GT(punched, rest - 1.0f);
    expectLooksAtHead();
    te->runGameSeconds(1.0);
    EXPECT_NEAR(glm::distance(cam.transform().position(), head()), rest, 0.01f);
}

TEST_F(FollowCameraTest, WithoutTargetItStaysPut) {
    follow->target = {};
    cam.transform().setPosition({1.0f, 2.0f, 3.0f});
    for (int frame = 0; frame < 30; ++frame) {
        te->input().addLook(10.0f, 10.0f);
        te->step();
    }
    // Compared exactly: look input must not move a camera that has nothing to turn around.
    EXPECT_EQ(cam.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

// The same motion of the mouse over the same second of play, at either frame rate.
struct Turned {
    float yaw;
    float pitch;
    // Copied out because the camera goes with turnAt's local engine.
    float perPixel;
};
Turned turnAt(int framesPerSecond, glm::vec2 motion) {
    testing_support::TestEngine te;
    engine::Object& target = te->createObject("predator");
    auto& follow = te->createObject("cam").addComponent<motor::FollowCamera>();
    follow.target = target.ref();
    // Lets the camera take its starting heading before input arrives. The motion is then split
    // evenly over frames of 1 / framesPerSecond, so either rate adds up to the same pixels in one
    // second.
    te->step();
    for (int frame = 0; frame < framesPerSecond; ++frame) {
        te->input().addLook(motion.x / static_cast<float>(framesPerSecond),
                            motion.y / static_cast<float>(framesPerSecond));
        te->runFrame(1.0 / framesPerSecond);
    }
    return {follow.yaw(), follow.pitch(), follow.degreesPerPixel};
}

TEST(FollowCameraLook, TheSameMotionTurnsItAsFarAt30And144FramesPerSecond) {
    const glm::vec2 motion{300.0f, 50.0f};
    // The turn depends on pixels, not on frame time. Scaled by frame time as well, 300 pixels
    // would count as 300 / 30 = 10 at one rate and 300 / 144, about 2.1, at the other.
    const Turned slow = turnAt(30, motion);
    const Turned fast = turnAt(144, motion);
    EXPECT_NEAR(slow.yaw, fast.yaw, 1e-3f);
    EXPECT_NEAR(slow.pitch, fast.pitch, 1e-3f);
    const float perPixel = slow.perPixel;
    EXPECT_NEAR(slow.yaw, 300.0f * perPixel, 1e-3f);
    EXPECT_NEAR(slow.pitch, 50.0f * perPixel, 1e-3f);
}

// `yaw` and `pitch` are the changes expected from the motion, before the tilt is limited.
struct LookCase {
    float sensitivity;
    bool invertY;
    glm::vec2 motion;
    float yaw;
    float pitch;
};

TEST_F(FollowCameraTest, SensitivityScalesTheTurnInvertYTurnsTheTiltRoundAndTheTiltIsHeld) {
    const float k = follow->degreesPerPixel;
    const LookCase cases[] = {
        {1.0f, false, {100.0f, 20.0f}, 100.0f * k, 20.0f * k},
        {2.0f, false, {-50.0f, -10.0f}, -100.0f * k, -20.0f * k},
        {0.5f, true, {0.0f, 20.0f}, 0.0f, -10.0f * k},
        {1.0f, false, {0.0f, 5000.0f}, 0.0f, 5000.0f * k},  // held at maxPitch
        {1.0f, true, {0.0f, 5000.0f}, 0.0f, -5000.0f * k},  // held at minPitch
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE("sensitivity " + std::to_string(c.sensitivity) +
                     (c.invertY ? " inverted" : ""));
        te->step();
        // The cases share one camera and its angles carry over, so turns are measured from here:
        // the last case starts at maxPitch, where the one before left it.
        const float yaw = follow->yaw();
        const float pitch = follow->pitch();
        follow->sensitivity = c.sensitivity;
        follow->invertY = c.invertY;
        te->input().addLook(c.motion.x, c.motion.y);
        te->step();
        EXPECT_NEAR(follow->yaw() - yaw, c.yaw, 1e-3f);
        // The limits apply to the resulting tilt, not to the change.
        EXPECT_NEAR(follow->pitch(),
                    std::clamp(pitch + c.pitch, follow->minPitch, follow->maxPitch), 1e-3f);
    }
}

TEST_F(FollowCameraTest, TiltingUpLiftsItAroundTheHeadAtTheSameRange) {
    te->step();
    const float range = glm::distance(cam.transform().position(), head());
    te->input().addLook(0.0f, 50.0f);  // the mouse pulled back: the view tilts down
    te->step();
    te->runGameSeconds(2.0);
    // The camera circles the head, not the feet: it rises while its distance to the head stays the
    // same, so it also comes nearer along the ground.
    EXPECT_GT(cam.transform().position().y, follow->height + 1.0f);
    EXPECT_NEAR(glm::distance(cam.transform().position(), head()), range, 0.01f);
    expectLooksAtHead();
}

}  // namespace
