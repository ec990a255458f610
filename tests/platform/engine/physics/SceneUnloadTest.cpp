/*
 * Loads one scene, then another, and checks that the physics world drops the first scene's
 * colliders and overlap pairs while a kept player stays solid and can be hit. The player's log
 * shows that no trigger call arrives about something already unloaded.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "tests/platform/engine/physics/TriggerLog.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using physics_test::TriggerLog;

TEST(PhysicsSceneUnload, LoadingAnotherSceneLeavesOnlyKeptColliders) {
    testing_support::TestEngine te;
    engine::PhysicsWorld& world = engine::PhysicsWorld::install(*te);
    TriggerLog* keptLog = nullptr;
    // Runs when the scene is loaded, not here. Nothing is given a position, so water, crate and
    // player all start on the same spot.
    te->registerScene("GamePlay", [&](engine::Engine& e) {
        engine::Object& water = e.createObject("water");
        auto& box = water.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(10.0f);
        engine::Object& crate = e.createObject("crate");
        crate.addComponent<engine::BoxCollider>();
        crate.addComponent<engine::Rigidbody>().useGravity = false;
    });
    te->registerScene("LevelSelect", [](engine::Engine&) {});

    engine::Object& player = te->createObject("player");
    player.addComponent<engine::BoxCollider>();
    keptLog = &player.addComponent<TriggerLog>();
    te->keepAcrossLoads(player);

    te->loadSceneNow("GamePlay");
    te->runGameSeconds(0.1);
    EXPECT_EQ(world.colliderCount(), 3u);
    // The crate and the player overlap each other too, but a pair of two solids is not counted.
    EXPECT_EQ(world.overlappingPairCount(), 2u);  // the water holds the crate and the player
    EXPECT_EQ(keptLog->count("enter:water"), 1);

    te->loadSceneNow("LevelSelect");
    // Cleared after the load, so the check below covers just the steps run in the new scene.
    keptLog->calls.clear();
    te->runGameSeconds(0.1);
    EXPECT_EQ(world.colliderCount(), 1u);
    EXPECT_EQ(world.overlappingPairCount(), 0u);
    EXPECT_TRUE(keptLog->calls.empty());  // the water was removed: no call names it
    // z = 3 lies outside the player's box, so the ray finds nothing in the otherwise empty level.
    EXPECT_FALSE(world.raycast({0.0f, 10.0f, 3.0f}, {0.0f, -1.0f, 0.0f}, 20.0f));
    auto hit = world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &player);
}

}  // namespace
