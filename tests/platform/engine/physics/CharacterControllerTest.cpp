/*
 * Moves a capsule character through small scenes of boxes and checks where it ends up and which
 * sides it reports touching. The fixture builds ground, wall and character; a test adds more boxes
 * if needed, calls move with a displacement, then reads flags, grounding or position. No game time
 * is run, so a move has to take full effect within the call. The transform's position is the
 * bottom of the capsule, which is why standing on the ground reads as y = 0. Tests that need a
 * standing start first move 1 m down, more than the 0.5 m spawn height.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::CollisionFlags;

// Flat ground with its top at y = 0, a wall across +X at x = 5 (its face at x = 4.5).
class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        engine::PhysicsWorld::install(*te);
        box("ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        box("wall", {5.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 40.0f});
        engine::Object& croc = te->createObject("croc");
        croc.transform().setPosition({0.0f, 0.5f, 0.0f});
        controller = &croc.addComponent<engine::CharacterController>();
    }

    // Takes the centre and the full size, not half extents: the ground, centred at y = -0.5 and 1
    // high, spans y = -1 to 0.
    void box(const char* name, glm::vec3 centre, glm::vec3 size) {
        engine::Object& o = te->createObject(name);
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().size = size;
    }

    glm::vec3 feet() const { return controller->transform().position(); }

    testing_support::TestEngine te;
    // Borrowed from the croc object, set in the constructor after the object is placed.
    engine::CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndIsGrounded) {
    EXPECT_FALSE(controller->isGrounded());
    // Goes from y = 0.5 to 0.4, still clear of the ground, so nothing is touched.
    EXPECT_EQ(controller->move({0.0f, -0.1f, 0.0f}), CollisionFlags::None);
    // Asks for 2 m in total with 0.4 m left to fall; the surplus moves must leave the capsule
    // resting rather than sinking.
    for (int i = 0; i < 20; ++i) {
        controller->move({0.0f, -0.1f, 0.0f});
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(hasFlag(controller->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
    EXPECT_GE(feet().y, 0.0f);
}

TEST_F(CharacterControllerTest, StaysGroundedWalkingWithASmallGravityPull) {
    controller->move({0.0f, -1.0f, 0.0f});
    for (int i = 0; i < 30; ++i) {
        controller->move({0.0f, -0.005f, 0.05f});
        // Checked after every move, because a single ungrounded step in the middle would not show
        // in the final position.
        ASSERT_TRUE(controller->isGrounded()) << "move " << i;
    }
    // 30 moves of 0.05 give 1.5: ground contact must not eat into the forward motion.
    EXPECT_NEAR(feet().z, 1.5f, 1e-3f);
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, WallBlocksAndTheMotionSlidesAlongIt) {
    controller->move({0.0f, -1.0f, 0.0f});
    const CollisionFlags flags = controller->move({10.0f, -0.01f, 2.0f});
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Below));
    // The capsule (radius 0.5) stops at the wall face at x = 4.5 and keeps its sideways motion.
    EXPECT_NEAR(feet().x, 4.0f, 0.05f);
    // The tolerance above allows a small gap before the wall, but this bound allows no overlap
    // with it.
    EXPECT_LE(feet().x, 4.0f);
    EXPECT_NEAR(feet().z, 2.0f, 0.05f);
}

// A collider that lets characters through neither stops the capsule nor pushes it out when it
// starts inside: a ball or crate between the character and the wall never pins it.
TEST_F(CharacterControllerTest, PassesThroughWhatDoesNotBlockCharacters) {
    engine::Object& ball = te->createObject("ball");
    ball.transform().setPosition({3.0f, 0.5f, 0.0f});
    ball.addComponent<engine::BoxCollider>().blocksCharacters = false;
    controller->move({0.0f, -1.0f, 0.0f});
    controller->move({10.0f, -0.01f, 0.0f});
    EXPECT_NEAR(feet().x, 4.0f, 0.05f) << "through the ball, stopped by the wall";
    controller->transform().setPosition({3.0f, 0.0f, 0.0f});  // standing in the ball
    // Asks for no sideways motion, so a change in x or z could come only from being pushed out of
    // the ball.
    controller->move({0.0f, -0.01f, 0.0f});
    EXPECT_NEAR(feet().x, 3.0f, 1e-3f);
    EXPECT_NEAR(feet().z, 0.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, ClimbsAStepLowerThanStepOffsetButNotAHigherOne) {
    box("kerb", {0.0f, 0.1f, 3.0f}, {4.0f, 0.2f, 2.0f});    // 0.2 high, from z = 2 to 4
    box("crate", {-3.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 2.0f});  // 1.0 high
    controller->move({0.0f, -1.0f, 0.0f});
    for (int i = 0; i < 30; ++i) {
        controller->move({0.0f, -0.01f, 0.1f});
    }
    EXPECT_NEAR(feet().z, 3.0f, 0.05f);
    EXPECT_NEAR(feet().y, 0.2f, 0.05f);

    // At x = -3 the capsule spans -3.5 to -2.5, clear of the kerb, which ends at x = -2.
    controller->transform().setPosition({-3.0f, 0.0f, 0.0f});
    for (int i = 0; i < 30; ++i) {
        controller->move({0.0f, -0.01f, 0.1f});
    }
    // The crate begins at z = 2, so the 0.5 radius holds the feet near z = 1.5 although 3 m were
    // asked for.
    EXPECT_LT(feet().z, 2.0f - 0.5f + 0.05f);
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, CeilingStopsAJumpWithAbove) {
    box("roof", {0.0f, 3.5f, 0.0f}, {4.0f, 1.0f, 4.0f});  // underside at y = 3
    controller->move({0.0f, -1.0f, 0.0f});
    // Asks for 2 m up, but the head starts at y = 2 and has 1 m of room.
    const CollisionFlags flags = controller->move({0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(feet().y, 1.0f, 0.05f);  // head (2 m capsule) at the underside
    EXPECT_LE(feet().y, 1.0f);
}

TEST_F(CharacterControllerTest, CapsuleSunkIntoTheGroundIsPushedOut) {
    controller->transform().setPosition({0.0f, -0.3f, 0.0f});
    controller->move({0.0f, -0.01f, 0.0f});
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, CapsuleCaughtInsideTheWallEdgeIsPushedOutSideways) {
    controller->transform().setPosition({4.2f, 0.0f, 0.0f});  // 0.3 into the wall face
    // The move has no x part, so the way back to x = 4 must come from resolving the overlap.
    controller->move({0.0f, -0.01f, 0.0f});
    EXPECT_NEAR(feet().x, 4.0f, 0.05f);
    EXPECT_LE(feet().x, 4.0f);
}

}  // namespace
