/*
 * Loads scenes one after another in one engine and checks that the shared navigation mesh follows
 * them. Each level adds its ground and a walker, the next step builds the mesh, and loading
 * another scene empties mesh and crowd.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMesh.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/navigation/NavMeshSurface.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

TEST(NavSceneUnload, EachLevelBuildsItsOwnMeshAndLeavingClearsIt) {
    testing_support::TestEngine te;
    engine::NavMesh& mesh = engine::NavMesh::install(*te);
    auto level = [](float width) {
        // The width is captured by value because the scene function runs long after level() has
        // returned.
        return [width](engine::Engine& e) {
            e.createObject("ground").addComponent<engine::NavMeshSurface>().size =
                glm::vec3(width, 0.0f, 10.0f);
            engine::Object& walker = e.createObject("walker");
            walker.transform().setPosition({0.0f, 0.0f, 0.0f});
            // The target is 8 m out on the 20 m ground and 24 m out on the 60 m one, inside the
            // edges at 10 and 30.
            walker.addComponent<engine::NavMeshAgent>().setDestination({width * 0.4f, 0, 0});
        };
    };
    te->registerScene("GamePlay", level(20.0f));
    te->registerScene("Wide", level(60.0f));
    te->registerScene("LevelSelect", [](engine::Engine&) {});

    te->loadSceneNow("GamePlay");
    te->step();
    ASSERT_TRUE(mesh.ready());
    EXPECT_EQ(mesh.agentCount(), 1u);
    // x = 25 lies well past the narrow level's edge but on the wide one, so the same query tells
    // which mesh is in place.
    EXPECT_FALSE(mesh.closestPoint({25.0f, 0.0f, 0.0f}, 1.0f));

    te->loadSceneNow("LevelSelect");
    EXPECT_FALSE(mesh.ready());
    EXPECT_EQ(mesh.agentCount(), 0u);
    // A scene without a surface must not bring the old mesh back in later frames.
    te->runFrames(3);
    EXPECT_FALSE(mesh.ready());

    te->loadSceneNow("Wide");
    te->runGameSeconds(8.0);
    ASSERT_TRUE(mesh.ready());
    EXPECT_TRUE(mesh.closestPoint({25.0f, 0.0f, 0.0f}, 1.0f));
    EXPECT_NEAR(te->find("walker")->transform().position().x, 24.0f, 0.3f);
}

}  // namespace
