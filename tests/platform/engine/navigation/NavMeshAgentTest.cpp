/*
 * Lets agents walk over a small navigation mesh and checks where they arrive, how they move and
 * turn, and what they report about their paths. The fixture installs the mesh unbuilt; a test then
 * builds a flat square, or lets scene surfaces supply the ground, and adds agents before or after
 * that. Setting a destination leaves a path pending, and planning and walking happen as frames
 * run, so the order of building, adding and stepping decides what a test sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/NavMesh.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/navigation/NavMeshObstacle.hpp"
#include "platform/engine/navigation/NavMeshSurface.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgentTest() : mesh(engine::NavMesh::install(*te)) {}

    // A flat 20 x 20 m square at y = 0, its two triangles wound so that their normals point up. It
    // returns void because gtest allows a fatal ASSERT only in such functions.
    void buildQuad() {
        ASSERT_TRUE(mesh.build({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                               {0, 1, 2, 0, 2, 3}));
    }

    // The position is set before the component is added, so the agent starts from there. With a
    // mesh already built it counts as part of the crowd once this returns; without one it waits
    // for the build.
    engine::NavMeshAgent& agentAt(glm::vec3 position) {
        engine::Object& o = te->createObject("walker");
        o.transform().setPosition(position);
        return o.addComponent<engine::NavMeshAgent>();
    }

    // Must stay declared before mesh: members are initialised in declaration order, and the
    // constructor passes this engine to install.
    testing_support::TestEngine te;
    engine::NavMesh& mesh;
};

TEST_F(NavMeshAgentTest, ReachesItsTargetWithRemainingDistanceFalling) {
    buildQuad();
    engine::NavMeshAgent& agent = agentAt({-6, 0, -6});
    ASSERT_TRUE(agent.setDestination({6, 0, 6}));
    EXPECT_EQ(agent.destination(), glm::vec3(6, 0, 6));

    std::vector<float> samples;
    for (int second = 0; second < 8; ++second) {
        te->runGameSeconds(1.0);
        samples.push_back(agent.remainingDistance());
    }
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_LE(samples[i], samples[i - 1] + 1e-3f) << "after " << i + 1 << " s";
    }
    // The straight line is about 16.97 m. A path still pending would report infinity and fail
    // here, so planning must be done within the first second.
    EXPECT_LT(samples.front(), std::hypot(12.0f, 12.0f));
    EXPECT_LT(samples.back(), 0.2f);
    const glm::vec3 at = agent.transform().position();
    EXPECT_NEAR(at.x, 6.0f, 0.25f);
    EXPECT_NEAR(at.z, 6.0f, 0.25f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
}

TEST_F(NavMeshAgentTest, MovesAtItsSpeedAndFacesWhereItGoes) {
    buildQuad();
    engine::NavMeshAgent& agent = agentAt({-8, 0, 0});
    agent.speed = 2.0f;
    // Full speed takes 0.02 s to reach and the quarter turn 0.125 s, so speed alone decides the
    // result: 2 s at 2 m/s leads from -8 to about -4.
    agent.acceleration = 100.0f;
    agent.angularSpeed = 720.0f;
    agent.setDestination({8, 0, 0});
    te->runGameSeconds(2.0);
    EXPECT_NEAR(agent.transform().position().x, -4.0f, 0.4f);
    EXPECT_NEAR(agent.velocity().x, 2.0f, 0.1f);
    EXPECT_NEAR(agent.transform().forward().x, 1.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsVelocityNoFasterThanItsAngularSpeed) {
    buildQuad();
    engine::NavMeshAgent& agent = agentAt({-8, 0, 0});  // faces +z
    agent.speed = 2.0f;
    agent.acceleration = 100.0f;
    agent.angularSpeed = 45.0f;
    agent.setDestination({8, 0, 0});
    // Degrees from +z towards +x: 0 at the start, 90 when facing the target.
    auto yaw = [&] {
        const glm::vec3 f = agent.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    te->runGameSeconds(1.0);
    // A few frames go to planning the path before the agent moves and turns.
    EXPECT_GT(yaw(), 35.0f);
    EXPECT_LE(yaw(), 45.5f);
    te->runGameSeconds(1.5);
    // 2.5 s would allow 112.5 degrees, so the turn has to end at the direction of travel.
    EXPECT_NEAR(yaw(), 90.0f, 1.0f);
}

// The crowd starts small and doubles as agents join; nobody already walking loses the way.
TEST_F(NavMeshAgentTest, TheCrowdGrowsAsAgentsJoinAndWalkersKeepTheirDestinations) {
    buildQuad();
    EXPECT_EQ(mesh.crowdCapacity(), 64);
    engine::NavMeshAgent& walker = agentAt({-8, 0, -8});
    walker.speed = 3.0f;
    walker.setDestination({8, 0, 8});
    te->runGameSeconds(1.0);
    const glm::vec3 before = walker.transform().position();
    EXPECT_GT(before.x, -7.5f);  // under way

    std::vector<engine::NavMeshAgent*> joined;
    for (int i = 0; i < 100; ++i) {
        // A block in the corner away from the walker's diagonal.
        const glm::vec3 at(static_cast<float>(i % 10), 0.0f,
                           -9.0f + static_cast<float>(i / 10) * 0.5f);
        joined.push_back(&agentAt(at));
        joined.back()->radius = 0.2f;
    }
    // The walker and the 100 others make 101 agents, more than 64. No frame has run since the
    // position was read, so a shift in the next check could only come from the growth.
    EXPECT_EQ(mesh.crowdCapacity(), 128);
    EXPECT_NEAR(glm::distance(walker.transform().position(), before), 0.0f, 0.05f);
    // Still at full speed: no stop and slow start because the crowd was replaced.
    EXPECT_NEAR(glm::length(walker.velocity()), 3.0f, 0.1f);
    te->runGameSeconds(0.1);
    // 0.1 s at 3 m/s is 0.3 m; a walker that had to plan again from rest would fall short.
    EXPECT_GT(glm::distance(walker.transform().position(), before), 0.25f);
    for (engine::NavMeshAgent* a : joined) {
        EXPECT_TRUE(a->onNavMesh());
    }
    // Agent 37 has column 7 and row 3: x = 7, z = -9 + 3 * 0.5 = -7.5. It has no destination, so
    // it stays.
    EXPECT_NEAR(joined[37]->transform().position().x, 7.0f, 0.05f);
    EXPECT_NEAR(joined[37]->transform().position().z, -7.5f, 0.05f);

    te->runGameSeconds(12.0);
    EXPECT_NEAR(walker.transform().position().x, 8.0f, 0.5f);
    EXPECT_NEAR(walker.transform().position().z, 8.0f, 0.5f);
}

// The capacity is the smallest power of two that holds the agents, kept between 64 and 5000: 4096
// still fits exactly, while 4097 would need 8192 and gets 5000. Above that cap the capacity is
// less than the number of agents.
TEST(NavMeshCrowd, CapacityIsThePowerOfTwoAboveTheAgentsWithinItsBounds) {
    const std::pair<std::size_t, int> cases[] = {
        {0, 64}, {64, 64}, {65, 128}, {200, 256}, {4096, 4096}, {4097, 5000}, {9000, 5000}};
    for (const auto& [agents, capacity] : cases) {
        EXPECT_EQ(engine::NavMesh::crowdCapacityFor(agents), capacity) << agents << " agents";
    }
}

TEST_F(NavMeshAgentTest, PathIsPendingUntilTheCrowdHasPlannedIt) {
    buildQuad();
    engine::NavMeshAgent& agent = agentAt({-6, 0, 0});
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    // Infinity means the distance is unknown, with no destination as well as with a pending path,
    // so neither can be mistaken for having arrived.
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));

    agent.setDestination({6, 0, 0});
    EXPECT_TRUE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    te->runFrames(3);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), 12.0f, 0.5f);

    agent.resetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    const float x = agent.transform().position().x;
    te->runGameSeconds(1.0);
    EXPECT_NEAR(agent.transform().position().x, x, 0.5f);  // brakes, goes nowhere
}

TEST_F(NavMeshAgentTest, AgentAddedBeforeTheBuildJoinsAfterIt) {
    engine::NavMeshAgent& agent = agentAt({-6, 0, 0});
    // With no mesh to check the target against, the request is accepted and stays pending. Once a
    // mesh exists, a target off it is refused.
    EXPECT_TRUE(agent.setDestination({6, 0, 0}));
    te->runFrames(5);
    EXPECT_FALSE(agent.onNavMesh());
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.transform().position(), glm::vec3(-6, 0, 0));

    buildQuad();
    // The build itself takes in the waiting agent; no frame runs before this check.
    EXPECT_TRUE(agent.onNavMesh());
    te->runGameSeconds(6.0);
    EXPECT_NEAR(agent.transform().position().x, 6.0f, 0.25f);
}

TEST_F(NavMeshAgentTest, SceneSurfacesAndObstaclesBuildTheMeshBeforeTheNextUpdate) {
    engine::Object& beach = te->createObject("beach");
    beach.addComponent<engine::NavMeshSurface>().size = glm::vec3(20, 0, 20);
    engine::Object& hut = te->createObject("hut");
    hut.transform().setPosition({0, 1, 0});
    // The hut stands on the ground and covers x from -1 to 1 and z from -6 to 6, across the
    // straight way. The agent has to go round an end, where |z| exceeds 6.
    hut.addComponent<engine::NavMeshObstacle>().size = glm::vec3(2, 2, 12);
    engine::NavMeshAgent& agent = agentAt({-6, 0, 0});
    agent.setDestination({6, 0, 0});
    EXPECT_FALSE(mesh.ready());

    te->step();
    ASSERT_TRUE(mesh.ready());
    float widest = 0.0f;
    for (int i = 0; i < 60 * 12; ++i) {
        te->step();
        const glm::vec3 p = agent.transform().position();
        widest = std::max(widest, std::abs(p.z));
        ASSERT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 6.0f) << "walked into the hut";
    }
    EXPECT_GT(widest, 6.0f);
    EXPECT_NEAR(agent.transform().position().x, 6.0f, 0.3f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefused) {
    buildQuad();
    engine::NavMeshAgent& agent = agentAt({0, 0, 0});
    EXPECT_FALSE(agent.setDestination({100, 0, 100}));
    te->runFrames(2);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsAndResumes) {
    buildQuad();
    engine::NavMeshAgent& agent = agentAt({-6, 0, 0});
    agent.setDestination({6, 0, 0});
    te->runGameSeconds(1.0);
    // Unlike resetPath, this keeps the destination, so clearing the flag is enough to walk on.
    agent.isStopped = true;
    te->runGameSeconds(1.0);  // brakes
    const float held = agent.transform().position().x;
    te->runGameSeconds(1.0);
    EXPECT_NEAR(agent.transform().position().x, held, 0.05f);
    agent.isStopped = false;
    te->runGameSeconds(6.0);
    EXPECT_NEAR(agent.transform().position().x, 6.0f, 0.25f);
}

// Walkers pick their way round each other: two meeting head-on in a corridor of open ground
// pass without stopping, and a person standing in the way keeps its place.
TEST_F(NavMeshAgentTest, WalkersGoRoundEachOtherAndRoundOneStandingInTheWay) {
    buildQuad();
    engine::NavMeshAgent& stander = agentAt({0, 0, 4});
    engine::NavMeshAgent& east = agentAt({-6, 0, 0});
    engine::NavMeshAgent& west = agentAt({6, 0, 0});
    east.setDestination({6, 0, 0});
    west.setDestination({-6, 0, 0});
    float drift = 0.0f;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        te->step();
        const glm::vec3 s = stander.transform().position();
        // The largest drift of all frames counts, so a stander pushed aside fails even if it comes
        // back.
        drift = std::max(drift, glm::distance(glm::vec2(s.x, s.z), glm::vec2(0, 4)));
    }
    EXPECT_LT(drift, 0.05f);
    EXPECT_NEAR(east.transform().position().x, 6.0f, 0.25f);
    EXPECT_NEAR(west.transform().position().x, -6.0f, 0.25f);
}

TEST_F(NavMeshAgentTest, RemovedAndDisabledAgentsLeaveTheCrowd) {
    buildQuad();
    engine::NavMeshAgent& a = agentAt({-6, 0, 0});
    engine::NavMeshAgent& b = agentAt({6, 0, 0});
    EXPECT_EQ(mesh.agentCount(), 2u);
    a.setEnabled(false);
    EXPECT_EQ(mesh.agentCount(), 1u);
    EXPECT_FALSE(a.onNavMesh());
    // Disabling took effect at once, whereas removal is checked after a step. The reference b must
    // not be used from here on.
    te->remove(b.object());
    te->step();
    EXPECT_EQ(mesh.agentCount(), 0u);
    a.setEnabled(true);
    EXPECT_TRUE(a.onNavMesh());
}

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentAndForgetsItsPath) {
    buildQuad();
    engine::NavMeshAgent& agent = agentAt({-6, 0, 0});
    agent.setDestination({6, 0, 0});
    te->runFrames(3);
    EXPECT_TRUE(agent.warp({3, 0, -3}));
    EXPECT_FALSE(agent.hasPath());
    // A path left over from before the warp would show within this second by carrying the agent
    // away.
    te->runGameSeconds(1.0);
    EXPECT_NEAR(agent.transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(agent.transform().position().z, -3.0f, 0.1f);
}

}  // namespace
