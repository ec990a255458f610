#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "tests/platform/engine/physics/TriggerLog.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using physics_test::TriggerLog;

// Length of one fixed step in seconds; the expected call counts rest on it.
constexpr double kStep = 0.02;

// A trigger box ("water") at the origin and a sphere ("prey") that the tests move in and out.
class TriggerTest : public ::testing::Test {
public:
    // The water is a cube reaching 2 from the origin on each axis, so the prey at x = 20 starts
    // well outside. Two steps then run, so tests begin with both colliders known to the world and
    // no pair between them.
    TriggerTest() : world(engine::PhysicsWorld::install(*te)) {
        water = &te->createObject("water");
        auto& box = water->addComponent<engine::BoxCollider>();
        box.size = glm::vec3(4.0f);
        box.isTrigger = true;
        waterLog = &water->addComponent<TriggerLog>();

        prey = &te->createObject("prey");
        prey->transform().setPosition({20.0f, 0.0f, 0.0f});
        sphere = &prey->addComponent<engine::SphereCollider>();
        preyLog = &prey->addComponent<TriggerLog>();
        steps(2);
    }

    // Runs exactly n fixed steps.
    void steps(int n) { te->runGameSeconds(n * kStep); }

    // Well inside the water, so the overlap does not hang on rounding at an edge.
    void moveIn() { prey->transform().setPosition({0.5f, 0.0f, 0.0f}); }

    // Must stay declared above world, whose initialiser uses it.
    testing_support::TestEngine te;
    engine::PhysicsWorld& world;
    engine::Object* water = nullptr;
    engine::Object* prey = nullptr;
    engine::SphereCollider* sphere = nullptr;
    TriggerLog* waterLog = nullptr;
    TriggerLog* preyLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceThenStayEveryStepThenExitOnLeavingOnBothObjects) {
    EXPECT_TRUE(waterLog->calls.empty());
    moveIn();
    steps(5);
    for (TriggerLog* log : {waterLog, preyLog}) {
        const std::string other = log == waterLog ? "prey" : "water";
        ASSERT_FALSE(log->calls.empty());
        EXPECT_EQ(log->calls.front(), "enter:" + other);
        EXPECT_EQ(log->count("enter:" + other), 1);
        // Five steps give one enter and four stays: the step that reports the enter does not also
        // report a stay.
        EXPECT_EQ(log->count("stay:" + other), 4);
        EXPECT_EQ(log->count("exit:" + other), 0);
    }
    EXPECT_EQ(world.overlappingPairCount(), 1u);

    prey->transform().setPosition({20.0f, 0.0f, 0.0f});
    steps(3);
    EXPECT_EQ(waterLog->calls.back(), "exit:prey");
    EXPECT_EQ(preyLog->calls.back(), "exit:water");
    EXPECT_EQ(waterLog->count("exit:prey"), 1);
    // Still four after leaving: the step that ends the pair sends an exit and no further stay.
    EXPECT_EQ(waterLog->count("stay:prey"), 4);
    EXPECT_EQ(world.overlappingPairCount(), 0u);
}

TEST_F(TriggerTest, DisabledBehaviourGetsNoCallButItsNeighbourDoes) {
    // Switches off the log only. The sphere's collider stays on, so the pair still forms and the
    // water still hears of it.
    preyLog->setEnabled(false);
    moveIn();
    steps(2);
    EXPECT_TRUE(preyLog->calls.empty());
    EXPECT_EQ(waterLog->count("enter:prey"), 1);
}

// One way of ending an overlap and the exits it should cause. The function gets the fixture from
// outside the class, which is why the fixture's members are public.
struct LeaveCase {
    const char* name;
    std::function<void(TriggerTest&)> leave;
    int waterExits;  // what the trigger's own object hears
    int preyExits;   // what the leaving object hears
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingEndsThePairWithoutStaleCalls) {
    moveIn();
    steps(3);
    ASSERT_EQ(waterLog->count("enter:prey"), 1);
    // Drops the enter and stays of the setup, so the counts below cover the leaving alone.
    waterLog->calls.clear();
    preyLog->calls.clear();

    GetParam().leave(*this);
    te->step();  // removals take effect at the end of the frame
    steps(4);
    EXPECT_EQ(waterLog->count("exit:prey"), GetParam().waterExits);
    EXPECT_EQ(waterLog->count("stay:prey"), 0);
    EXPECT_EQ(waterLog->count("enter:prey"), 0);
    EXPECT_EQ(preyLog->count("exit:water"), GetParam().preyExits);
    EXPECT_EQ(preyLog->count("stay:water"), 0);
    EXPECT_EQ(world.overlappingPairCount(), 0u);
}

// With a disabled collider both objects are still active, so both hear the exit. Deactivating the
// prey also silences its own log, so only the water hears. The last argument names each test after
// its case, and the test framework needs those names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](TriggerTest& f) { f.sphere->setEnabled(false); }, 1, 1},
        LeaveCase{"ObjectDeactivated", [](TriggerTest& f) { f.prey->setActive(false); }, 1, 0},
        LeaveCase{
            "TriggerDisabled",
            [](TriggerTest& f) { f.water->getComponent<engine::BoxCollider>()->setEnabled(false); },
            1, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// Differs from deactivation, where the water still gets its exit: after a removal there is no exit
// at all.
TEST_F(TriggerTest, RemovedObjectLeavesSilently) {
    moveIn();
    steps(3);
    te->remove(*prey);
    te->step();  // its last stay may still come during this frame's fixed steps
    waterLog->calls.clear();
    steps(4);
    // Nobody is told about a removed collider, so no handler ever sees a dangling one.
    EXPECT_TRUE(waterLog->calls.empty());
    EXPECT_EQ(world.overlappingPairCount(), 0u);
}

// Each phase lasts two steps: enter and stay, then the exit, then enter and stay again. Switching
// the collider back on must start a new pair, not resume the old one.
TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
    moveIn();
    steps(2);
    sphere->setEnabled(false);
    steps(2);
    sphere->setEnabled(true);
    steps(2);
    EXPECT_EQ(waterLog->count("enter:prey"), 2);
    EXPECT_EQ(waterLog->count("exit:prey"), 1);
    EXPECT_EQ(waterLog->calls.back(), "stay:prey");
}

TEST_F(TriggerTest, HandlerThatDeactivatesItsPartnerStopsFurtherCalls) {
    struct Catcher : engine::Behaviour {
        // Changes the prey in the middle of trigger delivery, so the world must cope with a
        // partner that goes inactive while it is still sending calls. The water must still get its
        // one exit.
        void onTriggerEnter(engine::Collider& other) override { other.object().setActive(false); }
    };
    water->addComponent<Catcher>();
    moveIn();
    steps(4);
    EXPECT_EQ(waterLog->count("stay:prey"), 0);
    EXPECT_EQ(waterLog->count("exit:prey"), 1);
    EXPECT_EQ(preyLog->count("stay:water"), 0);
}

TEST_F(TriggerTest, TriggerCarriedByAMovingParentFollowsIt) {
    // The prey sphere is solid; a trigger on a child of a moving "jaws" object must find it.
    engine::Object& jaws = te->createObject("jaws");
    jaws.transform().setPosition({-20.0f, 0.0f, 0.0f});
    engine::Object& mouth = te->createObject("mouth", &jaws);
    // The mouth sits 1 ahead of the jaws and is never moved itself; its world position changes
    // only through the parent.
    mouth.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    auto& bite = mouth.addComponent<engine::SphereCollider>();
    bite.isTrigger = true;
    auto& mouthLog = mouth.addComponent<TriggerLog>();
    prey->transform().setPosition({0.0f, 0.0f, 20.0f});
    steps(2);
    EXPECT_TRUE(mouthLog.calls.empty());

    jaws.transform().setPosition({0.0f, 0.0f, 19.0f});  // the mouth lands on the prey
    steps(1);
    // Compares the whole log after a single step: one enter and nothing else.
    EXPECT_EQ(mouthLog.calls, std::vector<std::string>{"enter:prey"});
}

TEST_F(TriggerTest, CharacterControllerIsSeenByTriggers) {
    engine::Object& croc = te->createObject("croc");
    // The controller's position is at its feet, so a 2 m capsule at y = -1 is centred on the
    // water's height.
    croc.transform().setPosition({0.0f, -1.0f, 10.0f});
    croc.addComponent<engine::CharacterController>();
    auto& crocLog = croc.addComponent<TriggerLog>();
    steps(1);
    // Moves the croc to the origin between steps. The trigger does not block it, and the calls
    // come with the next steps.
    croc.getComponent<engine::CharacterController>()->move({0.0f, 0.0f, -10.0f});
    steps(2);
    EXPECT_EQ(waterLog->count("enter:croc"), 1);
    EXPECT_EQ(crocLog.count("enter:water"), 1);
}

TEST_F(TriggerTest, DynamicBodyFallingThroughATriggerEntersAndExits) {
    engine::Object& ball = te->createObject("ball");
    ball.transform().setPosition({0.0f, 6.0f, 0.0f});
    ball.addComponent<engine::SphereCollider>().radius = 0.3f;
    ball.addComponent<engine::Rigidbody>();
    // There is no ground in this fixture. The ball passes below the water after about 1.3 s and
    // keeps falling.
    te->runGameSeconds(2.0);
    EXPECT_EQ(waterLog->count("enter:ball"), 1);
    EXPECT_EQ(waterLog->count("exit:ball"), 1);
    EXPECT_LT(ball.transform().position().y, -2.0f);
}

// Slower than Bullet's own sleeping threshold, for longer than its time to fall asleep; after
// standing from the start long enough to sleep in Bullet first, or at once.
TEST_F(TriggerTest, SlowCarriedBodyStillMeetsTheTriggerSecondsLater) {
    auto& body = prey->addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    prey->transform().setPosition({4.5f, 0.0f, 0.0f});
    struct Creep : engine::Behaviour {
        int standingSteps = 0;
        void onFixedUpdate() override {
            if (standingSteps-- <= 0) {
                transform().translate({-0.006f, 0.0f, 0.0f});
            }
        }
    };
    auto& creep = prey->addComponent<Creep>();
    for (int standing : {100, 0}) {
        SCOPED_TRACE(standing);
        waterLog->calls.clear();
        prey->transform().setPosition({4.5f, 0.0f, 0.0f});
        creep.standingSteps = standing;
        steps(standing + 250);  // 1.5 m in 5 s: still outside
        EXPECT_EQ(waterLog->count("enter:prey"), 0);
        steps(100);
        EXPECT_EQ(waterLog->count("enter:prey"), 1);
    }
}

// A carried body that stands still sleeps in Bullet after a while, as the trigger does: the
// overlap they share must last, and a move must wake it into the trigger's notice again.
TEST_F(TriggerTest, CarriedBodyAtRestKeepsItsStayAndWakesWhenMoved) {
    prey->addComponent<engine::Rigidbody>().isKinematic = true;
    steps(150);  // long past its rest, outside
    moveIn();
    steps(150);
    EXPECT_EQ(waterLog->count("enter:prey"), 1);
    EXPECT_EQ(waterLog->count("stay:prey"), 149);
    EXPECT_EQ(waterLog->count("exit:prey"), 0);

    prey->transform().setPosition({20.0f, 0.0f, 0.0f});
    steps(2);
    EXPECT_EQ(waterLog->count("exit:prey"), 1);
    EXPECT_EQ(world.overlappingPairCount(), 0u);
}

}  // namespace
