/*
 * Checks the physics world's ray and sphere queries against a solid hut, with a trigger volume
 * standing in front of it. Most rays start at z = 0 at height 1 and run along +Z, so they meet the
 * water at z = 4 before the hut at z = 8; which one is reported shows how triggers were treated.
 * Tests then disable, move, turn or ignore colliders and query again. Game time is run where a
 * changed transform has to reach the world before the query.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CapsuleCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

class RaycastTest : public ::testing::Test {
protected:
    RaycastTest() : world(engine::PhysicsWorld::install(*te)) {
        engine::Object& hut = te->createObject("hut");
        hut.transform().setPosition({0.0f, 1.0f, 10.0f});
        hutBox = &hut.addComponent<engine::BoxCollider>();
        hutBox->size = glm::vec3(4.0f, 2.0f, 4.0f);  // front face at z = 8

        engine::Object& water = te->createObject("water");
        water.transform().setPosition({0.0f, 1.0f, 5.0f});
        auto& volume = water.addComponent<engine::BoxCollider>();
        volume.size = glm::vec3(2.0f);  // front face at z = 4
        volume.isTrigger = true;
        waterBox = &volume;
    }

    // Must stay declared above world: members are built in declaration order, and world's
    // initialiser already uses te.
    testing_support::TestEngine te;
    engine::PhysicsWorld& world;
    engine::BoxCollider* hutBox = nullptr;
    engine::BoxCollider* waterBox = nullptr;
};

TEST_F(RaycastTest, HitsTheNearestSolidWithPointNormalAndDistance) {
    // The direction has length 2 on purpose. The distance must still come back as 8 in world
    // units, not 4 multiples of the vector. The water is passed through because triggers are
    // ignored by default.
    auto hit = world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, hutBox);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 8.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, SeesTriggersOnlyWhenAsked) {
    auto hit = world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f,
                             engine::QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, waterBox);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

TEST_F(RaycastTest, MissesBeyondMaxDistanceAndWithoutDirection) {
    // The hut's face is 8 away, so a limit of 7.5 falls just short.
    EXPECT_FALSE(world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 7.5f));
    // A zero direction cannot be normalised; it must count as a miss and not produce a hit.
    EXPECT_FALSE(world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 100.0f));
    EXPECT_FALSE(world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 100.0f));
}

TEST_F(RaycastTest, DisabledAndMovedCollidersAreSeenAsTheyAreAfterTheStep) {
    hutBox->setEnabled(false);
    // No step runs between disabling and this query, so switching a collider off must show at
    // once.
    EXPECT_FALSE(world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f));
    hutBox->setEnabled(true);
    hutBox->transform().setPosition({0.0f, 1.0f, 20.0f});
    // One fixed step carries the new position into the world. The front face is then at 20 - 2 =
    // 18.
    te->runGameSeconds(0.02);
    auto hit = world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 18.0f, 1e-3f);
}

// Bullet may be handed a round solid unturned when the turn cannot change where it stands; every
// other turn must still reach it.
TEST_F(RaycastTest, TurnedKinematicCapsulesAreHitWhereTheyStand) {
    // In the first case the capsule is 2 high around y = 1, so its top is at y = 2 and a ray from
    // y = 5 travels 3. Lying down around y = 0, its top is the radius, 0.4, giving 4.6. A quarter
    // turn about Y takes the centre (1, 1, 0) to (0, 1, -1), so the second case hits there and the
    // third misses at the old place.
    struct Case {
        const char* name;
        glm::vec3 center;
        glm::quat turn;
        glm::vec3 rayFrom;       // straight down from here, beside the object's place
        float expectedDistance;  // below the ray's start; negative: a miss
    };
    const glm::quat yaw90 = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::quat lying = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    const Case cases[] = {
        {"upright, turned", {0, 1, 0}, yaw90, {0, 5, 0}, 3.0f},
        {"centre off the axis, turned onto -z", {1, 1, 0}, yaw90, {0, 5, -1}, 3.0f},
        {"centre off the axis, not where it was", {1, 1, 0}, yaw90, {1, 5, 0}, -1.0f},
        {"lying on its side", {0, 0, 0}, lying, {0, 5, 0}, 4.6f},
    };
    float x = -30.0f;
    for (const Case& c : cases) {
        // The first patch is at x = -40, far from the hut and water. Earlier capsules stay in the
        // world, so the spacing keeps a ray from meeting the wrong one.
        x -= 10.0f;  // each on its own patch of ground
        engine::Object& person = te->createObject(c.name);
        person.transform().setPosition({x, 0, 0});
        person.transform().setRotation(c.turn);
        auto& capsule = person.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2.0f;
        capsule.center = c.center;
        person.addComponent<engine::Rigidbody>().isKinematic = true;
        // Lets the world take in the collider's settings, which were assigned after it was added.
        te->runGameSeconds(0.02);
        auto hit = world.raycast(c.rayFrom + glm::vec3(x, 0, 0), {0, -1, 0}, 10.0f);
        if (c.expectedDistance < 0.0f) {
            EXPECT_FALSE(hit) << c.name;
        } else {
            ASSERT_TRUE(hit) << c.name;
            EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f) << c.name;
        }
    }
}

TEST_F(RaycastTest, PassesThroughTheIgnoredObjectAndItsChildren) {
    engine::Object& croc = te->createObject("croc");
    croc.transform().setPosition({0.0f, 1.0f, 2.0f});
    croc.addComponent<engine::BoxCollider>();
    engine::Object& tail = te->createObject("tail", &croc);
    // Puts the tail at z = 3.5, behind the croc as the ray sees it. Ignoring the croc alone would
    // make the ray stop at the tail, before the hut.
    tail.transform().setLocalPosition({0.0f, 0.0f, 1.5f});
    tail.addComponent<engine::BoxCollider>();

    auto blocked = world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(&blocked->collider->object(), &croc);
    auto through = world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f,
                                 engine::QueryTriggers::Ignore, &croc);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->collider, hutBox);
}

TEST_F(RaycastTest, OverlapSphereFindsTheCollidersItTouches) {
    // The sphere reaches from z = 6.5 to 8.5: past the hut's face at 8, but short of the water,
    // which ends at z = 6.
    auto found = world.overlapSphere({0.0f, 1.0f, 7.5f}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], hutBox);
    EXPECT_TRUE(world.overlapSphere({0.0f, 1.0f, -5.0f}, 1.0f).empty());
}

}  // namespace
