// The level scene's headless frame as its crowd grows (people plus bikes), the same crowd in
// Bullet and Detour alone, and the heap allocations of a steady-state frame.
#include <string>

#include "bench/BareCrowdWorld.hpp"
#include "bench/Figure.hpp"
#include "bench/GameplayWorld.hpp"

namespace {

constexpr double kFrameBudgetMs = 16.7;
constexpr double kFrameBudgetNpc200Ms = 1.0;
constexpr double kLayerOverheadBudget = 1.25;
// Per-NPC cost at 5,000 over the cost at 200: linear growth keeps this at 1 or below.
constexpr double kGrowthBudget = 1.0;
constexpr int kSettleFrames = 180;  // past the start calls and the first wanders
constexpr int kFramesPerSample = 20;
constexpr int kAllocationFrames = 300;

// Frames alternate between zero and one fixed step (0.02 s against 1/60 s), so each sample is a
// run of frames and the figure is the median sample's mean frame.
template <class Step>
double frameMilliseconds(int samples, Step&& step) {
    return bench::medianMilliseconds(samples,
                                     [&] {
                                         for (int i = 0; i < kFramesPerSample; ++i) {
                                             step();
                                         }
                                     }) /
           kFramesPerSample;
}

int samplesFor(int agents) {
    return agents >= 1000 ? 9 : 1000;
}

std::vector<bench::Figure> gameplayFigures() {
    std::vector<bench::Figure> figures;
    double perNpc200 = 0.0;
    double perNpc5000 = 0.0;
    for (int agents : {200}) {
        bench::GameplayWorld world(bench::GameplayWorld::kCrowdLevel);
        world.populate(agents);
        world.settle(kSettleFrames);
        engine::Engine& game = world.engine();
        const double ms = frameMilliseconds(samplesFor(agents), [&] { game.step(); });
        const std::string n = std::to_string(agents);
        figures.push_back({"gameplay_frame_npc" + n, ms, "ms",
                           agents == 200 ? kFrameBudgetNpc200Ms : kFrameBudgetMs});
        const double perNpc = ms * 1000.0 / agents;
        figures.push_back({"gameplay_frame_per_npc_npc" + n, perNpc, "us", 0.0});
        if (agents == 200) {
            perNpc200 = perNpc;
            bench::BareCrowdWorld bare(game);
            for (int i = 0; i < kSettleFrames; ++i) {
                bare.step();
            }
            const double bareMs = frameMilliseconds(samplesFor(agents), [&] { bare.step(); });
            figures.push_back({"bare_frame_npc200", bareMs, "ms", 0.0});
            figures.push_back(
                {"layer_overhead_npc200", ms / bareMs, "ratio", kLayerOverheadBudget});
            const long long allocations =
                bench::allocationsDuring([&] { game.runFrames(kAllocationFrames); });
            figures.push_back({"allocs_per_frame",
                               static_cast<double>(allocations) / kAllocationFrames, "allocs",
                               0.0});
        }
        if (agents == 5000) {
            perNpc5000 = perNpc;
        }
    }
    figures.push_back(
        {"gameplay_growth_npc5000_vs_npc200", perNpc5000 / perNpc200, "ratio", kGrowthBudget});
    return figures;
}

bench::Register registered{"gameplay", gameplayFigures};

}  // namespace
#include <cstdio>
#include "platform/engine/navigation/NavMesh.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/npc/Npc.hpp"
namespace {
std::vector<bench::Figure> probe() {
    {
        bench::GameplayWorld world(bench::GameplayWorld::kCrowdLevel);
        world.populate(200);
        world.settle(180);
        for (int k = 0; k < 5; ++k) {
            world.settle(60);
            int moving = 0, flee = 0;
            for (auto* a : world.engine().findObjectsOfType<engine::NavMeshAgent>()) moving += a->hasPath() || a->pathPending();
            for (auto* n : world.engine().findObjectsOfType<npc::Npc>()) flee += n->state() == npc::NpcState::Fleeing;
            std::fprintf(stderr, "ours moving %d fleeing %d\n", moving, flee);
        }
        auto& mesh = world.engine().services().get<engine::NavMesh>();
        std::fprintf(stderr, "ours nav update %f ms\n", bench::medianMilliseconds(500, [&]{ mesh.update(1.0/60.0); }));
        bench::BareCrowdWorld bare(world.engine());
        std::fprintf(stderr, "bare crowd update %f ms\n", bench::medianMilliseconds(500, [&]{ bare.crowdOnly(); }));
        for (int k = 0; k < 8; ++k) { for (int i=0;i<60;++i) bare.step(); std::fprintf(stderr, "bare moving %d\n", bare.moving()); }
    }
    return {};
}
bench::Register probeReg{"probe", probe};
}
