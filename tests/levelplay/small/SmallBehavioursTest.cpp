/*
 * Runs small scene behaviours one at a time, each in a fresh TestEngine whose frames and game time
 * the test steps itself. A test builds its objects, adds the behaviour, runs frames or calls it
 * directly, then reads back what changed: a transform, the camera, the cursor, the active scene or
 * whether an object still exists. Behaviours that turn at a fixed rate share one parameterised
 * test, fed by a table of rates and axes and measured with turnAbout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "levelplay/small/DestroyObjectC.hpp"
#include "levelplay/small/GroundRotate.hpp"
#include "levelplay/small/HideMouse.hpp"
#include "levelplay/small/RotateCameraAround.hpp"
#include "levelplay/small/RotateController.hpp"
#include "levelplay/small/Rotator.hpp"
#include "levelplay/small/RotatorLowercase.hpp"
#include "levelplay/small/SOMobileFXFlyOutGUI.hpp"
#include "levelplay/small/SOmobileFX_MoveBy.hpp"
#include "levelplay/small/SOmobileFX_Rotate.hpp"
#include "levelplay/small/test.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/animation/AnimatorController.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TestEngine;

// The signed angle, in degrees, that turns `from` into `to` about `axis`.
float turnAbout(glm::quat from, glm::quat to, glm::vec3 axis, bool worldAxis) {
    // A turn about a world axis is applied on the left (to = delta * from), one about an own axis
    // on the right (to = from * delta), so each form undoes `from` on the matching side.
    glm::quat delta = worldAxis ? to * glm::inverse(from) : glm::inverse(from) * to;
    float angle = glm::degrees(glm::angle(delta));
    glm::vec3 deltaAxis = glm::axis(delta);
    // The axis settles only the sign: 10 degrees back about Z reads as 10 degrees about -Z, whose
    // dot product with +Z is negative, so the result is -10.
    return glm::dot(deltaAxis, axis) < 0.0f ? -angle : angle;
}

// One row of the rate table: `add` attaches the behaviour and sets its fields. Rates must stay
// below 360, because two rotations cannot show how many whole turns lie between them.
struct RateCase {
    const char* name;
    std::function<void(engine::Object&)> add;
    glm::vec3 axis;
    bool worldAxis;
    float degreesPerSecond;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.name;
}

class SmallRatesTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(SmallRatesTest, TurnsAtItsRateInGameTime) {
    const RateCase& c = GetParam();
    TestEngine game;
    engine::Object& prop = game->createObject("Prop");
    // A tilted start, so that own axes and world axes differ.
    glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0)));
    prop.transform().setRotation(start);
    c.add(prop);
    game->runFrames(60);  // one second at 1/60 s a frame
    glm::quat afterOne = prop.transform().rotation();
    EXPECT_NEAR(turnAbout(start, afterOne, c.axis, c.worldAxis), c.degreesPerSecond, 0.05f);

    // With the time scale at zero the 60 frames still run but bring no game time, so a behaviour
    // that turned by a fixed step per frame would be caught here.
    game->time().setTimeScale(0.0);
    game->runFrames(60);
    glm::quat stopped = prop.transform().rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(stopped * glm::inverse(afterOne))), 0.0f, 0.01f)
        << "turned while the game stood still";
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SmallRatesTest,
    ::testing::Values(RateCase{"RotatorDefault",
                               [](engine::Object& o) { o.addComponent<levelplay::Rotator>(); },
                               {1, 0, 0},
                               false,
                               60.0f},
                      RateCase{"RotatorTwoPerMinute",
                               [](engine::Object& o) {
                                   // Two turns a minute are 2 * 360 / 60 = 12 degrees a second;
                                   // the default row's 60 degrees match ten turns a minute.
                                   o.addComponent<levelplay::Rotator>().rotationsPerMinute = 2.0f;
                               },
                               {1, 0, 0},
                               false,
                               12.0f},
                      RateCase{"LowercaseRotatorTurnsBack",
                               [](engine::Object& o) { o.addComponent<levelplay::rotator>(); },
                               {0, 0, 1},
                               false,
                               -10.0f},
                      RateCase{"GroundRotate",
                               [](engine::Object& o) { o.addComponent<levelplay::GroundRotate>(); },
                               {0, 1, 0},
                               true,
                               5.0f},
                      RateCase{
                          "MobileFxRotate",
                          [](engine::Object& o) {
                              o.addComponent<levelplay::SOmobileFX_Rotate>().rotation = {0, 45, 0};
                          },
                          {0, 1, 0},
                          false,
                          45.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SmallBehavioursTest, GroundRotateWaitsForItsFirstFrame) {
    TestEngine game;
    auto& ground = game->createObject("Ground").addComponent<levelplay::GroundRotate>();
    EXPECT_EQ(ground.localTransform, nullptr);
    game->step();
    EXPECT_EQ(ground.localTransform, &ground.transform());
}

// The quarter turn about Y makes the two readings of `moveby` differ: (0, 0, 2) for one second
// along the own axes ends at x = 2, while along the world axes it would end at z = 2.
TEST(SmallBehavioursTest, MoveByDriftsAlongItsOwnAxes) {
    TestEngine game;
    engine::Object& o = game->createObject("Drifter");
    o.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    o.addComponent<levelplay::SOmobileFX_MoveBy>().moveby = {0, 0, 2};
    game->runFrames(60);
    glm::vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);  // its forward is world +X
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST(SmallBehavioursTest, MobileFxHoldsItsOwnTransformAndRenderer) {
    TestEngine game;
    engine::Object& o = game->createObject("Fx");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    auto& fx = o.addComponent<levelplay::SOmobileFX_Rotate>();
    EXPECT_EQ(fx.singleTransform(), &o.transform());
    EXPECT_EQ(fx.singleRenderer(), &renderer);
}

// The behaviour is given neither camera nor centre, so it has to find the tagged camera and circle
// the object it sits on. Both stand at height 2, which makes the orbit a level circle of radius
// 10.
TEST(SmallBehavioursTest, CameraOrbitsTheOwnObjectWhenNothingIsSet) {
    TestEngine game;
    engine::Object& camera = game->createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition({0, 2, -10});
    engine::Object& centre = game->createObject("Centre");
    centre.transform().setPosition({0, 2, 0});
    auto& orbit = centre.addComponent<levelplay::RotateCameraAround>();
    game->runFrames(60);
    EXPECT_EQ(orbit.cam.get(), &camera);
    glm::vec3 p = camera.transform().position();
    EXPECT_NEAR(glm::length(p - glm::vec3(0, 2, 0)), 10.0f, 1e-3f);
    float turned = glm::degrees(std::atan2(p.x, -p.z));
    EXPECT_NEAR(std::abs(turned), 10.0f, 0.05f);
    glm::vec3 towardsCentre = glm::normalize(glm::vec3(0, 2, 0) - p);
    // After 10 degrees of orbit a camera still facing +Z would score cos 10 = 0.985, so passing
    // 0.99 takes a camera that turns to keep facing the centre.
    EXPECT_GT(glm::dot(camera.transform().forward(), towardsCentre), 0.99f);
}

TEST(SmallBehavioursTest, DestroyWithZeroDurationRemovesAtTheEndOfTheFirstFrame) {
    TestEngine game;
    engine::Ref<engine::Object> debris = game->createObject("Debris").ref();
    debris->addComponent<levelplay::DestroyObjectC>();
    EXPECT_TRUE(debris);
    game->step();
    EXPECT_FALSE(debris);
}

// The two checks bracket the duration: 1.4 s is short of 1.5 s, and 1.4 + 0.2 = 1.6 s is past it.
TEST(SmallBehavioursTest, DestroyAfterItsDurationOfGameTime) {
    TestEngine game;
    engine::Ref<engine::Object> debris = game->createObject("Debris").ref();
    debris->addComponent<levelplay::DestroyObjectC>().duration = 1.5f;
    game->runGameSeconds(1.4);
    EXPECT_TRUE(debris);
    game->runGameSeconds(0.2);
    EXPECT_FALSE(debris);
}

TEST(SmallBehavioursTest, EscapeFreesAndRecapturesTheCursor) {
    TestEngine game;
    auto& hide = game->createObject("Cursor").addComponent<levelplay::HideMouse>();
    game->step();
    EXPECT_TRUE(hide.MouseToggle);
    EXPECT_EQ(game->input().cursorLock(), engine::CursorLock::Confined);
    EXPECT_FALSE(game->input().cursorVisible());

    struct Expect {
        bool toggle;
        engine::CursorLock lock;
        bool visible;
    };
    for (Expect e : {Expect{false, engine::CursorLock::None, true},
                     Expect{true, engine::CursorLock::Confined, false}}) {
        // Each pass is a full press and release with a frame for each, so the next one starts with
        // the key up. The state is read after the release, which must not toggle it again.
        game->input().pressKey(engine::Key::Escape);
        game->step();
        game->input().releaseKey(engine::Key::Escape);
        game->step();
        EXPECT_EQ(hide.MouseToggle, e.toggle);
        EXPECT_EQ(game->input().cursorLock(), e.lock);
        EXPECT_EQ(game->input().cursorVisible(), e.visible);
    }
}

// Places the model three units from a pivot at the origin, which its controller targets. The
// pointers refer to objects owned by `game`. SetUp runs no frame, so a test's first step is also
// the controller's first.
class RotateControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &game->createObject("Main Camera").addComponent<engine::Camera>();
        camera->object().setTag("MainCamera");
        camera->fieldOfView = 60.0f;
        pivot = &game->createObject("Pivot");
        model = &game->createObject("Model");
        model->transform().setPosition({0, 0, 3});
        turner = &model->addComponent<levelplay::RotateController>();
        turner->target = pivot->ref();
    }

    TestEngine game;
    engine::Camera* camera = nullptr;
    engine::Object* pivot = nullptr;
    engine::Object* model = nullptr;
    levelplay::RotateController* turner = nullptr;
};

TEST_F(RotateControllerTest, IdleSettlesAtATenthOfADegreePerFrameAndWidensTheView) {
    game->runFrames(600);
    EXPECT_NEAR(turner->x, 0.1f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 43.0f, 0.01f);
    glm::quat before = model->transform().rotation();
    game->step();
    float step = turnAbout(before, model->transform().rotation(), {0, 1, 0}, true);
    // At 60 frames a second, a step scaled by the frame time would be 0.1 / 60, about 0.0017
    // degrees, far outside the tolerance.
    EXPECT_NEAR(step, 0.1f, 1e-3f) << "a step per frame, not scaled by the frame time";
    EXPECT_NEAR(glm::length(model->transform().position()), 3.0f, 1e-3f);
}

TEST_F(RotateControllerTest, DragTurnsWithTheDragAndNarrowsTheView) {
    // The input layer reports axes within -1..1, inside the showcase's own -2..2 limit.
    game->input().setAxis("Mouse X", 1.0f);
    game->step();
    EXPECT_LE(camera->fieldOfView, 45.0f) << "a drag first clamps the view to 37..45";
    game->runFrames(600);
    // The settled speed is five times the axis: 1.0 gives 5 and -0.5 gives -2.5. The axis keeps
    // its value from frame to frame until it is set again.
    EXPECT_NEAR(turner->x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 37.0f, 0.01f);
    game->input().setAxis("Mouse X", -0.5f);
    game->runFrames(600);
    EXPECT_NEAR(turner->x, -2.5f, 1e-3f);
}

// The list holds mainmenu1 first and InAPp second. Starting in the second makes both calls change
// the scene: Scene() goes to the first entry, then Scene1() to the second.
TEST(SmallBehavioursTest, SceneButtonsPickByPlaceInTheSceneList) {
    TestEngine game;
    for (const char* name : {"mainmenu1", "InAPp"}) {
        game->registerScene(name, [](engine::Engine& e) {
            e.createObject("Switch").addComponent<levelplay::test>();
        });
    }
    // Looked up afresh for each call, since loading a scene builds a new Switch and a kept
    // reference would belong to the scene just left.
    auto switchOnShow = [&game]() -> levelplay::test& {
        return *game->findObjectOfType<levelplay::test>();
    };
    game->loadSceneNow("InAPp");
    switchOnShow().Scene();
    game->step();
    EXPECT_EQ(game->activeSceneName(), "mainmenu1");
    switchOnShow().Scene1();
    game->step();
    EXPECT_EQ(game->activeSceneName(), "InAPp");
}

TEST(SmallBehavioursTest, FlyOutPlaysTheFollowUpAndGoesTwoSecondsLater) {
    TestEngine game;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addState("Hidden").addState("FlyIn").setEntryState("FlyIn");
    engine::Object& follow = game->createObject("FollowUp");
    auto& animator = follow.addComponent<engine::Animator>();
    animator.controller = controller;
    // Puts the follow-up outside its entry state, so finding FlyIn below proves that FlyOutEnded
    // started it.
    animator.play("Hidden");
    engine::Ref<engine::Object> gui = game->createObject("FlyOut").ref();
    auto& fly = gui->addComponent<levelplay::SOMobileFXFlyOutGUI>();
    fly.animatedObject = follow.ref();
    fly.FlyOutEnded();
    EXPECT_EQ(animator.currentState(), "FlyIn");
    game->runGameSeconds(1.9);
    EXPECT_TRUE(gui);
    game->runGameSeconds(0.2);
    EXPECT_FALSE(gui);
}

}  // namespace
