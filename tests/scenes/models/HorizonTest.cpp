#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "platform/engine/render/MeshRenderer.hpp"
#include "scenes/models/Bounds.hpp"
#include "scenes/models/Horizon.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Share {
    std::size_t seen = 0;
    std::size_t all = 0;
};

// The triangles of each of the horizon's looks, and how many of them stand in parts that reach
// into a view from the map's centre along +Z, 90 degrees wide: what the renderer cannot leave
// out when it culls part by part.
std::map<std::string, Share> sharesInView(engine::Object& horizon, glm::vec2 centre) {
    std::map<std::string, Share> shares;
    for (engine::Transform* child : horizon.transform().children()) {
        const auto* part = child->object().getComponent<engine::MeshRenderer>();
        if (part == nullptr || !part->mesh) {
            ADD_FAILURE() << child->object().name() << " draws nothing";
            continue;
        }
        const models::Bounds b = models::Bounds::ofMesh(*part->mesh);
        const glm::vec3 mid = (b.min + b.max) * 0.5f;
        const float radius = glm::length(b.size()) * 0.5f;
        const glm::vec2 toward = glm::vec2(mid.x, mid.z) - centre;
        const float away = glm::length(toward);
        const float spread = away > radius ? std::asin(radius / away) : kPi;
        const bool reaches = std::abs(std::atan2(toward.x, toward.y)) <= kPi / 4.0f + spread;
        Share& s = shares[child->object().name()];
        s.all += part->mesh->indices.size() / 3;
        s.seen += reaches ? part->mesh->indices.size() / 3 : 0;
    }
    return shares;
}

// The canopy, its trunks and the hills ring the whole map. A view takes in a quarter of the ring,
// and the pieces reaching into it must hold little more than half of the ring's triangles (a
// piece reaches in with its whole width), not all of them.
TEST(HorizonTest, TheVillagesRingsAreCutSoThatAViewTakesInAFewPieces) {
    testing_support::TestEngine game;
    engine::Object& horizon = game->createObject("Horizon");
    const models::MapOutline map{{10.0f, -20.0f}, {160.0f, 140.0f}};
    models::buildVillageHorizon(horizon, map);
    const auto shares = sharesInView(horizon, map.centre);
    for (const char* ring : {"JungleCanopy", "JungleTrunks", "Hills"}) {
        SCOPED_TRACE(ring);
        ASSERT_TRUE(shares.contains(ring));
        const Share& s = shares.at(ring);
        EXPECT_GT(s.seen, 0u);
        EXPECT_LT(static_cast<double>(s.seen), 0.6 * static_cast<double>(s.all));
    }
}

}  // namespace
