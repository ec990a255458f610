/*
 * Drops, pushes, carries and disables crates above a fixed ground and checks their positions and
 * velocities after a stretch of game time. The fixture installs the physics world before it
 * creates any collider or body. Tests change plain fields on a body, such as its gravity or
 * kinematic flag, and the simulation has to take them up in later steps, also when the body is
 * already asleep.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    RigidbodyTest() {
        engine::PhysicsWorld::install(*te);
        engine::Object& ground = te->createObject("ground");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});  // top face at y = 0
        ground.addComponent<engine::BoxCollider>().size = glm::vec3(40.0f, 1.0f, 40.0f);
    }

    // The collider keeps its default size. The resting heights below rely on that being a 1 m
    // cube: on ground at y = 0 its centre comes to rest at 0.5.
    engine::Rigidbody& crate(glm::vec3 position, bool kinematic = false) {
        engine::Object& o = te->createObject("crate");
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>();
        auto& body = o.addComponent<engine::Rigidbody>();
        body.isKinematic = kinematic;
        return body;
    }

    testing_support::TestEngine te;
};

TEST_F(RigidbodyTest, FallingCrateLandsOnTheGroundAndRests) {
    engine::Rigidbody& body = crate({0.0f, 5.0f, 0.0f});
    te->runGameSeconds(0.5);
    const float midAir = body.transform().position().y;
    // A full 0.5 s of free fall is about 1.23 m. The bound asks only for the 0.99 m of 0.45 s,
    // which leaves room for stepping.
    EXPECT_LT(midAir, 5.0f - 0.5f * 9.81f * 0.45f * 0.45f);
    EXPECT_LT(body.velocity().y, -3.0f);

    te->runGameSeconds(2.5);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyHoldsUntilSwitchedToDynamicThenDrops) {
    engine::Rigidbody& jetSki = crate({0.0f, 3.0f, 0.0f}, true);
    jetSki.useGravity = false;
    te->runGameSeconds(1.0);
    EXPECT_FLOAT_EQ(jetSki.transform().position().y, 3.0f);

    // Nothing is called after the flags change, so the simulation itself has to notice them. The
    // fall of 2.5 m takes about 0.7 s of the 2 s given.
    jetSki.isKinematic = false;
    jetSki.useGravity = true;
    te->runGameSeconds(2.0);
    EXPECT_NEAR(jetSki.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransform) {
    engine::Rigidbody& carried = crate({0.0f, 3.0f, 0.0f}, true);
    carried.transform().setPosition({5.0f, 4.0f, 0.0f});
    te->runGameSeconds(0.2);
    // Compared exactly: for a kinematic body the transform leads, and the simulation must not
    // write back a slightly different pose.
    EXPECT_EQ(carried.transform().position(), glm::vec3(5.0f, 4.0f, 0.0f));
}

TEST_F(RigidbodyTest, ContinuousForceAcceleratesByForceOverMass) {
    engine::Rigidbody& body = crate({0.0f, 10.0f, 0.0f});
    body.useGravity = false;
    body.mass = 2.0f;
    struct Push : engine::Behaviour {
        engine::Rigidbody* body = nullptr;
        void onFixedUpdate() override { body->addForce({10.0f, 0.0f, 0.0f}); }
    };
    // The pointer has to be set before any time runs, because onFixedUpdate uses it without a null
    // check.
    body.object().addComponent<Push>().body = &body;
    te->runGameSeconds(1.0);
    // 10 N on 2 kg for about a second: 5 m/s, give or take the first step.
    EXPECT_NEAR(body.velocity().x, 5.0f, 0.15f);
    EXPECT_NEAR(body.transform().position().y, 10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, GravitySwitchedOnAtRunTimeTakesEffect) {
    engine::Rigidbody& body = crate({0.0f, 5.0f, 0.0f});
    body.useGravity = false;
    te->runGameSeconds(0.5);
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-4f);
    body.useGravity = true;
    te->runGameSeconds(0.5);
    // Half a second of fall from y = 5 gives about 3.77. A body that ignored the switch would
    // still be at 5.
    EXPECT_LT(body.transform().position().y, 4.0f);
}

TEST_F(RigidbodyTest, SetVelocityMovesTheBody) {
    engine::Rigidbody& body = crate({0.0f, 5.0f, 0.0f});
    body.useGravity = false;
    body.setVelocity({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f, 0.0f, 3.0f));
    te->runGameSeconds(1.0);
    EXPECT_NEAR(body.transform().position().z, 3.0f, 0.1f);
}

TEST_F(RigidbodyTest, DisabledRigidbodyLeavesAStaticColliderBehind) {
    engine::Rigidbody& body = crate({0.0f, 5.0f, 0.0f});
    body.setEnabled(false);
    te->runGameSeconds(1.0);
    EXPECT_FLOAT_EQ(body.transform().position().y, 5.0f);
    // Still solid: a falling crate lands on it.
    engine::Rigidbody& other = crate({0.0f, 8.0f, 0.0f});
    te->runGameSeconds(2.0);
    // The disabled crate's top face is at 5.5, so the centre of the one on it rests at 6.0.
    EXPECT_NEAR(other.transform().position().y, 6.0f, 0.05f);
}

// Bodies that nothing moves sleep; these are the ways one must still wake or stand still.
TEST_F(RigidbodyTest, CrateAsleepOnAShelfFallsWhenTheShelfIsRemoved) {
    engine::Object& shelf = te->createObject("shelf");
    shelf.transform().setPosition({0.0f, 2.5f, 0.0f});
    shelf.addComponent<engine::BoxCollider>().size = glm::vec3(3.0f, 1.0f, 3.0f);
    engine::Rigidbody& body = crate({0.0f, 4.0f, 0.0f});
    te->runGameSeconds(5.0);  // long enough at rest to fall asleep
    // The shelf's top is at y = 3, hence 3.5. This is an ASSERT because the rest of the test means
    // nothing unless the crate came to lie on the shelf.
    ASSERT_NEAR(body.transform().position().y, 3.5f, 0.05f);

    te->remove(shelf);
    te->runGameSeconds(2.0);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
}

// The renderer batches what stands still by its pose's change stamp: a sleeping crate must not
// be written every step; a woken one moves again.
TEST_F(RigidbodyTest, ACrateAsleepIsNotWrittenAgainUntilItWakes) {
    engine::Rigidbody& body = crate({0.0f, 2.0f, 0.0f});
    te->runGameSeconds(5.0);  // landed and asleep
    // The stamp changes when the pose is written, so an equal stamp a second later shows that no
    // step wrote it, not even with the same values.
    const std::uint64_t asleep = body.transform().worldStamp();
    te->runGameSeconds(1.0);
    EXPECT_EQ(body.transform().worldStamp(), asleep);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);

    // One call has to wake the body as well as push it; a force lost on a sleeping body would
    // leave the stamp as it was.
    body.addForce({0.0f, 2000.0f, 0.0f});
    te->runGameSeconds(0.2);
    EXPECT_GT(body.transform().worldStamp(), asleep);
    EXPECT_GT(body.transform().position().y, 0.6f);
}

TEST_F(RigidbodyTest, KinematicBodyThatStopsReportsNoVelocity) {
    engine::Rigidbody& carried = crate({0.0f, 3.0f, 0.0f}, true);
    struct Carry : engine::Behaviour {
        // At 0.04 m per 0.02 s step the 25 steps last 0.5 s. The first check at 0.3 s falls within
        // the movement, the second at 0.8 s well after it, when the velocity must be exactly zero
        // and not the last one measured.
        int steps = 25;
        void onFixedUpdate() override {
            if (steps-- > 0) {
                transform().translate({0.04f, 0.0f, 0.0f});  // 2 m/s
            }
        }
    };
    carried.object().addComponent<Carry>();
    te->runGameSeconds(0.3);
    EXPECT_NEAR(carried.velocity().x, 2.0f, 0.01f);
    te->runGameSeconds(0.5);
    EXPECT_EQ(carried.velocity(), glm::vec3(0.0f));
}

// The pusher walks on at once, or after standing long enough to fall asleep itself.
TEST_F(RigidbodyTest, CarriedBodyPushesACrateItWalksInto) {
    for (float standing : {0.0f, 3.0f}) {
        SCOPED_TRACE(standing);
        // Both rounds share one world, and the first pusher keeps walking during the second. The
        // lanes at z = 0 and z = 15 keep them apart, and both lie on the ground, which reaches z =
        // 20.
        engine::Rigidbody& resting = crate({0.0f, 0.5f, 5.0f * standing});
        te->runGameSeconds(4.0);  // asleep on the ground
        engine::Rigidbody& pusher = crate({-3.0f, 0.5f, 5.0f * standing}, true);
        te->runGameSeconds(standing);
        struct Walk : engine::Behaviour {
            void onFixedUpdate() override { transform().translate({0.04f, 0.0f, 0.0f}); }
        };
        pusher.object().addComponent<Walk>();
        // The faces start 2 m apart, so at 2 m/s they meet after about 1 s and the second one is
        // left for pushing.
        te->runGameSeconds(2.0);
        EXPECT_GT(resting.transform().position().x, 0.5f);
    }
}

}  // namespace
