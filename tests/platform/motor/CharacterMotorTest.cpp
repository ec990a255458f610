/*
 * Drives a character motor through an engine advanced by hand and checks where its body ends up.
 * Tests set the stick axes, tap buttons or call the motor, then run the engine and compare
 * positions and velocities, mostly with values worked out from the motor's own settings. The
 * fixture adds physics, a floor and a camera whose heading steers, and gathers the roll notices;
 * the last test runs a motor with none of these.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/motor/CharacterMotor.hpp"
#include "platform/motor/FollowCamera.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

float flatLength(glm::vec3 v) {
    return glm::length(glm::vec2(v.x, v.z));
}

// Distance covered in `seconds` from standing, speeding up at `acceleration` to `speed`.
float distanceFromStanding(float speed, float acceleration, float seconds) {
    // Speeding up takes speed / acceleration seconds at half the speed on average, which costs
    // speed * speed / (2 * acceleration) against full speed throughout: 6 m/s at 20 m/s² for 1 s
    // gives 6 - 36 / 40 = 5.1 m. Holds while `seconds` is at least speed / acceleration.
    return speed * seconds - speed * speed / (2.0f * acceleration);
}

// A predator with a collision controller standing on a 200 x 200 m floor whose top is y = 0.
class CharacterMotorTest : public ::testing::Test {
protected:
    CharacterMotorTest() : predator(te->createObject("predator")), camera(te->createObject("cam")) {
        engine::PhysicsWorld::install(*te);
        engine::Object& ground = te->createObject("ground");
        // The box is 1 m high and centred at -0.5, which puts its top at 0.
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().size = {200.0f, 1.0f, 200.0f};

        predator.addComponent<engine::CharacterController>();
        motor = &predator.addComponent<motor::CharacterMotor>();
        follow = &camera.addComponent<motor::FollowCamera>();  // no target: only its heading
        motor->cameraRef = camera.ref();
        motor->onDodgeRoll = [this](const std::string& state) { rolls.push_back(state); };
        te->runGameSeconds(0.5);  // settle on the floor
    }

    // Both axes keep their values until the next call, so a test must set them back to 0 to let
    // go.
    void stick(float h, float v) {
        te->input().setAxis("Horizontal", h);
        te->input().setAxis("Vertical", v);
    }

    void tap(const char* button) {
        // The step falls between press and release, so a frame sees the button down; a tap
        // therefore costs a frame, which tests that measure time must count.
        te->input().pressButton(button);
        te->step();
        te->input().releaseButton(button);
    }

    // Declared before the two references, whose initialisers create objects through it.
    testing_support::TestEngine te;
    engine::Object& predator;
    engine::Object& camera;
    motor::CharacterMotor* motor = nullptr;
    motor::FollowCamera* follow = nullptr;
    std::vector<std::string> rolls;
};

TEST_F(CharacterMotorTest, SettlesOnTheGround) {
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(predator.transform().position().y, 0.0f, 0.1f);
}

TEST_F(CharacterMotorTest, StickSteersRelativeToTheCameraHeadingAndTheBodyTurnsWithIt) {
    struct Case {
        float yaw, h, v;
        glm::vec3 expected;
    };
    // At yaw 90 forward is +X and right is -Z; at -90 forward is -X, so pulling the stick back
    // goes to +X.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, {0, 0, 1}},    {0.0f, 1.0f, 0.0f, {1, 0, 0}},
        {90.0f, 0.0f, 1.0f, {1, 0, 0}},   {90.0f, 1.0f, 0.0f, {0, 0, -1}},
        {180.0f, 0.0f, 1.0f, {0, 0, -1}}, {-90.0f, 0.0f, -1.0f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " h " << c.h << " v " << c.v);
        follow->setYaw(c.yaw);
        const glm::vec3 start = predator.transform().position();
        stick(c.h, c.v);
        te->runGameSeconds(1.0);
        stick(0.0f, 0.0f);
        te->runGameSeconds(0.3);  // come to a halt before the next case
        const glm::vec3 moved = predator.transform().position() - start;
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0, moved.z)), c.expected), 0.99f);
        // What the start-up costs the braking gives back: one second's worth at walking speed.
        EXPECT_NEAR(flatLength(moved), motor->walkSpeed * 1.0f, 0.05f);
        // The body faces the way it walks, not the way the camera looks: pulling back turns it
        // round.
        EXPECT_GT(glm::dot(predator.transform().forward(), c.expected), 0.99f);
    }
}

TEST_F(CharacterMotorTest, PlainCameraObjectGivesItsForwardAsTheHeading) {
    engine::Object& plain = te->createObject("plainCam");
    plain.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    motor->cameraRef = plain.ref();
    stick(0.0f, 1.0f);
    te->runGameSeconds(1.0);
    EXPECT_GT(predator.transform().position().x, 3.0f);
    EXPECT_NEAR(predator.transform().position().z, 0.0f, 0.1f);
}

TEST_F(CharacterMotorTest, RunsWhileTheRunningFlagIsSet) {
    bool running = true;
    // The callback reads the local flag by reference, so changing `running` later is enough to
    // slow the motor to walking with the stick still forward.
    motor->isRunning = [&] { return running; };
    stick(0.0f, 1.0f);
    const float startZ = predator.transform().position().z;
    te->runGameSeconds(1.0);
    EXPECT_NEAR(predator.transform().position().z - startZ,
                distanceFromStanding(motor->runSpeed, motor->acceleration, 1.0f), 0.15f);
    running = false;
    te->runGameSeconds(0.5);
    EXPECT_NEAR(flatLength(motor->velocity()), motor->walkSpeed, 0.05f);
}

TEST_F(CharacterMotorTest, WithoutControlTheStickIsIgnoredButTheBodyStillFalls) {
    motor->canControl = false;
    stick(1.0f, 1.0f);
    tap("Jump");
    tap("Roll");
    te->runGameSeconds(1.0);
    EXPECT_NEAR(flatLength(predator.transform().position()), 0.0f, 0.01f);
    EXPECT_TRUE(rolls.empty());
    EXPECT_TRUE(motor->grounded());

    motor->canControl = true;  // control comes back mid-stick
    // The stick was set before this and is not set again: a stick already held counts, with no new
    // push needed.
    te->runGameSeconds(0.5);
    EXPECT_GT(flatLength(predator.transform().position()), 1.0f);
}

TEST_F(CharacterMotorTest, JumpRisesAndLandsAgain) {
    tap("Jump");
    float peak = 0.0f;
    // With jumpSpeed 6 and gravity 20 the flight lasts 2 * 6 / 20 = 0.6 s, so 60 steps of 1/60 s
    // take in both the peak and the landing.
    for (int i = 0; i < 60; ++i) {
        te->step();
        peak = std::max(peak, predator.transform().position().y);
    }
    // v^2 / 2g with the defaults: 36 / 40 = 0.9 m
    EXPECT_NEAR(peak, motor->jumpSpeed * motor->jumpSpeed / (2.0f * motor->gravity), 0.15f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(predator.transform().position().y, 0.0f, 0.1f);
}

TEST_F(CharacterMotorTest, DodgeRollDartsAlongTheStickAndTellsTheGame) {
    follow->setYaw(90.0f);
    stick(0.0f, 1.0f);
    te->step();
    const glm::vec3 start = predator.transform().position();
    tap("Roll");
    ASSERT_EQ(rolls, std::vector<std::string>{"roll"});
    EXPECT_TRUE(motor->rolling());
    EXPECT_FALSE(motor->dodgeRoll());  // not while one is under way
    // The tap has already spent one frame of the roll, so one frame less is left to run.
    te->runGameSeconds(motor->rollDuration - 1.0f / 60.0f);
    EXPECT_FALSE(motor->rolling());
    const glm::vec3 moved = predator.transform().position() - start;
    EXPECT_NEAR(moved.x, motor->rollSpeed * motor->rollDuration, 0.8f);
    EXPECT_EQ(rolls.size(), 1u);
}

TEST_F(CharacterMotorTest, NoRollInTheAir) {
    tap("Jump");
    te->runGameSeconds(0.1);
    ASSERT_FALSE(motor->grounded());
    // About 6 * 0.1 - 10 * 0.01 = 0.5 m up by now; a refused roll returns false and sends no
    // notice.
    EXPECT_FALSE(motor->dodgeRoll());
    EXPECT_TRUE(rolls.empty());
}

TEST(CharacterMotorWithoutController, GlidesOverItsPlane) {
    testing_support::TestEngine te;
    auto& m = te->createObject("toy").addComponent<motor::CharacterMotor>();
    te->input().setAxis("Vertical", 1.0f);
    te->runGameSeconds(1.0);
    // With no camera set, stick up means +Z. No braking makes up for the start-up here, and the
    // wide margin leaves room for that.
    EXPECT_NEAR(m.transform().position().z, m.walkSpeed, 0.6f);
    EXPECT_FLOAT_EQ(m.transform().position().y, 0.0f);
}

}  // namespace
