/*
 * Checks how NPCs move over a navigation mesh: wandering, fleeing, pursuing and stopping on death.
 * A test places a walker, sets its ranges, moves the player to a chosen distance, then runs game
 * seconds and compares state, position and recorded hits. The player starts far off near one edge,
 * so that a test decides when it comes close enough to matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/navigation/NavMesh.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "tests/platform/npc/NpcFixture.hpp"

namespace {

using npc::NpcKind;
using npc::NpcState;
using npc_test::NpcFixture;

// Leaves out y, so a difference in height between agent and player doesn't count towards a limit.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A flat 100 x 100 m square of walkable ground around the origin.
class NpcMovementTest : public NpcFixture {
protected:
    NpcMovementTest() {
        engine::NavMesh& mesh = engine::NavMesh::install(*te);
        const std::vector<glm::vec3> vertices{
            {-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
        // Both triangles are ordered so that the cross product of their edges points up: for 0, 2,
        // 1 it is (100, 0, 100) x (100, 0, 0) = (0, 10000, 0).
        const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
        EXPECT_TRUE(mesh.build(vertices, triangles));
        player.transform().setPosition({0.0f, 0.0f, -45.0f});
    }

    npc::Npc& walker(const char* name, glm::vec3 at, NpcKind kind = NpcKind::Bystander) {
        auto& n = makeNpc(name, at, kind);
        n.object().addComponent<engine::NavMeshAgent>();
        return n;
    }
};

TEST_F(NpcMovementTest, BystanderWandersAroundItsHome) {
    auto& person = walker("person", {10.0f, 0.0f, 10.0f});
    person.wanderRadius = 8.0f;
    person.wanderPauseMin = 0.2f;
    person.wanderPauseMax = 0.5f;
    std::vector<glm::vec3> seen;
    bool wandered = false;
    for (int second = 0; second < 20; ++second) {
        te->runGameSeconds(1.0);
        seen.push_back(person.transform().position());
        // Latches the state, since the NPC also pauses and a single sample may catch it standing.
        wandered = wandered || person.state() == NpcState::Wandering;
        EXPECT_LE(flatDistance(seen.back(), {10.0f, 0.0f, 10.0f}), 8.0f + 1.0f);
    }
    EXPECT_TRUE(wandered);
    float travelled = 0.0f;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // Straight lines between one-second samples never overstate the path walked.
        travelled += flatDistance(seen[i], seen[i - 1]);
    }
    EXPECT_GT(travelled, 5.0f);
}

TEST_F(NpcMovementTest, BystanderRunsFromThePlayerAtRunningSpeed) {
    auto& person = walker("person", {0.0f, 0.0f, 0.0f});
    person.fleeRange = 10.0f;
    person.runSpeed = 5.0f;
    player.transform().setPosition({0.0f, 0.0f, -6.0f});
    te->runGameSeconds(0.5);
    EXPECT_EQ(person.state(), NpcState::Fleeing);
    EXPECT_EQ(person.currentTarget.get(), &player);
    EXPECT_FLOAT_EQ(person.object().getComponent<engine::NavMeshAgent>()->speed, 5.0f);

    te->runGameSeconds(2.0);
    const glm::vec3 p = person.transform().position();
    // The gap starts at 6 m, so passing 10 m takes more than 4 m of flight; 2.5 s at 5 m/s allows
    // up to 12.5 m.
    EXPECT_GT(flatDistance(p, player.transform().position()), 10.0f);
    EXPECT_GT(p.z, 3.0f);  // away from the player, who stands to the -Z side
}

TEST_F(NpcMovementTest, BystanderIgnoresAnUntaggedPlayer) {
    auto& person = walker("person", {0.0f, 0.0f, 0.0f});
    player.setTag("Untagged");
    player.transform().setPosition({0.0f, 0.0f, -3.0f});
    te->runGameSeconds(1.0);
    EXPECT_NE(person.state(), NpcState::Fleeing);
    EXPECT_FALSE(person.currentTarget);
}

TEST_F(NpcMovementTest, FleeingAlongTheEdgeTurnsAside) {
    auto& person = walker("person", {0.0f, 0.0f, 48.0f});  // its back to the +Z edge
    person.fleeRange = 10.0f;
    player.transform().setPosition({0.0f, 0.0f, 42.0f});
    te->runGameSeconds(2.0);
    EXPECT_EQ(person.state(), NpcState::Fleeing);
    // The edge lies 8 m behind the player's position (50 - 42), so running straight back can't
    // exceed 8 m. A larger gap needs a sideways move.
    EXPECT_GT(flatDistance(person.transform().position(), player.transform().position()), 8.0f);
}

TEST_F(NpcMovementTest, FighterPursuesThePlayerAndHitsWhenItArrives) {
    auto& wolf = walker("Wolf", {0.0f, 0.0f, 0.0f}, NpcKind::Fighter);
    wolf.sightRange = 20.0f;
    wolf.attackRange = 2.0f;
    // 12 m is inside the sight range of 20 but outside the attack range of 2, so a chase must come
    // before the first hit.
    player.transform().setPosition({12.0f, 0.0f, 0.0f});
    te->runGameSeconds(0.5);
    EXPECT_EQ(wolf.state(), NpcState::Pursuing);
    EXPECT_TRUE(hits.empty());
    te->runGameSeconds(4.0);
    EXPECT_LE(flatDistance(wolf.transform().position(), player.transform().position()), 2.5f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].target, &player);
}

TEST_F(NpcMovementTest, DeadNpcStopsWhereItFell) {
    auto& person = walker("person", {0.0f, 0.0f, 0.0f});
    player.transform().setPosition({0.0f, 0.0f, -6.0f});
    te->runGameSeconds(1.0);
    // It must be running here, or standing still afterwards would prove nothing about death.
    ASSERT_EQ(person.state(), NpcState::Fleeing);
    person.applyDamage(100.0f, &player);
    const glm::vec3 fell = person.transform().position();
    te->runGameSeconds(2.0);
    EXPECT_LT(flatDistance(person.transform().position(), fell), 0.05f);
}

}  // namespace
