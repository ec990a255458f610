#include "scenes/models/DistantBuilds.hpp"

#include <array>

namespace models {
namespace {

struct Step {
    float detail;
    float from;  // metres from the camera
};

// Through the follow camera at 1280x720 a person 12 m off stands about 90 pixels tall, one 25 m
// off about 40: the coarser builds' corners show only nearer than that.
constexpr std::array<Step, 2> kSteps{{{0.5f, 12.0f}, {0.3f, 25.0f}}};

}  // namespace

std::shared_ptr<const engine::Mesh> withDistantBuilds(const PartBuild& build, float reach,
                                                      std::initializer_list<FarStandIn> standIns) {
    auto full = std::make_shared<engine::Mesh>(*build(1.0f));
    // Each step hangs off the last build that was kept; one with no fewer triangles (a part all
    // boxes, or round shapes already at their fewest segments) is left out.
    engine::Mesh* last = full.get();
    float lastFrom = 0.0f;
    auto hang = [&](const std::shared_ptr<const engine::Mesh>& coarse, float from) {
        if (coarse->indices.size() < last->indices.size() && from > lastFrom) {
            auto kept = std::make_shared<engine::Mesh>(*coarse);
            last->distant = kept;
            last->distantFrom = from;
            last = kept.get();
            lastFrom = from;
        }
    };
    for (const Step& step : kSteps) {
        hang(build(step.detail), step.from * reach);
    }
    for (const FarStandIn& standIn : standIns) {
        if (standIn.mesh) {
            hang(standIn.mesh, standIn.from * reach);
        }
    }
    return full;
}

}  // namespace models
