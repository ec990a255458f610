#include <gtest/gtest.h>

#include <vector>

#include "scenes/models/DistantBuilds.hpp"
#include "scenes/models/MeshBuilder.hpp"

namespace {

using models::FarStandIn;
using models::MeshBuilder;

// A ball whose segments follow the detail, so that every step of the chain is cheaper than the
// one before it.
std::shared_ptr<const engine::Mesh> ball(float detail) {
    return MeshBuilder("Ball", detail)
        .sphere({0, 0, 0}, glm::vec3(1.0f), MeshBuilder::kUpright, 24)
        .build();
}

std::shared_ptr<const engine::Mesh> boxes(int count) {
    MeshBuilder b("Blocks");
    for (int i = 0; i < count; ++i) {
        b.box({static_cast<float>(i), 0, 0}, glm::vec3(0.5f));
    }
    return b.build();
}

std::vector<const engine::Mesh*> chain(const engine::Mesh& full) {
    std::vector<const engine::Mesh*> builds;
    for (const engine::Mesh* m = &full; m != nullptr; m = m->distant.get()) {
        builds.push_back(m);
    }
    return builds;
}

TEST(DistantBuildsTest, StandInsTakeOverInTurnAfterTheCoarsestBuild) {
    const auto full = models::withDistantBuilds(ball, 2.0f, {{boxes(3), 40.0f}, {boxes(1), 60.0f}});
    const auto builds = chain(*full);
    ASSERT_EQ(builds.size(), 5u);
    EXPECT_EQ(builds[3]->indices.size(), boxes(3)->indices.size());
    EXPECT_EQ(builds[4]->indices.size(), boxes(1)->indices.size());
    EXPECT_FLOAT_EQ(builds[2]->distantFrom, 80.0f) << "scaled by the reach like the other steps";
    EXPECT_FLOAT_EQ(builds[3]->distantFrom, 120.0f);
    EXPECT_GT(builds[2]->distantFrom, builds[1]->distantFrom);
}

// A stand-in that would cost as much as the coarsest build, or take over before it, is no
// stand-in: the chain ends where it would without one.
TEST(DistantBuildsTest, AStandInNoCheaperOrNoFartherIsLeftOut) {
    const std::size_t plain = chain(*models::withDistantBuilds(ball)).size();
    const struct {
        const char* what;
        FarStandIn standIn;
    } cases[] = {
        {"as many triangles as the ball at full detail", {ball(1.0f), 40.0f}},
        {"nearer than the coarsest build", {boxes(1), 20.0f}},
        {"no mesh", {nullptr, 40.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto builds = chain(*models::withDistantBuilds(ball, 1.0f, {c.standIn}));
        ASSERT_EQ(builds.size(), plain);
        EXPECT_EQ(builds.back()->distant, nullptr);
    }
    // The second of two stand-ins is judged against the first.
    const auto builds =
        chain(*models::withDistantBuilds(ball, 1.0f, {{boxes(1), 40.0f}, {boxes(3), 60.0f}}));
    ASSERT_EQ(builds.size(), plain + 1);
    EXPECT_EQ(builds.back()->indices.size(), boxes(1)->indices.size());
}

}  // namespace
