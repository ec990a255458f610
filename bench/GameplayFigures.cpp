// The level scene's headless frame as its crowd grows (people plus bikes), the same crowd in
// Bullet and Detour alone, and the heap allocations of a steady-state frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BareCrowdWorld.hpp"
#include "bench/Figure.hpp"
#include "bench/GameplayWorld.hpp"
#include "tests/support/allocations/AllocationCount.hpp"

namespace {

constexpr double kFrameBudgetMs = 16.7;
// This round's targets for the 200-agent frame (the overhead, a ratio, holds on any machine).
constexpr double kFrameBudgetNpc200Ms = 0.15;
constexpr double kLayerOverheadBudget = 1.10;
// Per-NPC cost at 5,000 over the cost at 200: linear growth keeps this at 1 or below.
constexpr double kGrowthBudget = 1.0;
// The same, when the world grows with the crowd: every agent meets as many neighbours, so only
// the memory a bigger crowd spreads over may cost a little more per agent.
constexpr double kSameDensityGrowthBudget = 1.20;
constexpr double kSameDensityFrameBudgetMs = 10.0;
constexpr int kAgentsPerMap = 200;
constexpr int kSameDensityAgents = 5000;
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
    return agents >= 1000 ? 9 : 25;
}

// Median frames of several worlds, sampled in turn so that all see the same machine: a busy
// neighbour slows every one of them, not one.
std::vector<double> interleavedFrameMilliseconds(const std::vector<std::function<void()>>& steps,
                                                 int samples) {
    std::vector<std::vector<double>> frames(steps.size());
    for (int i = 0; i < samples; ++i) {
        for (std::size_t k = 0; k < steps.size(); ++k) {
            frames[k].push_back(frameMilliseconds(1, steps[k]));
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& v : frames) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        medians.push_back(v[v.size() / 2]);
    }
    return medians;
}

std::unique_ptr<bench::BareCrowdWorld> settledBareWorld(engine::Engine& game) {
    auto bare = std::make_unique<bench::BareCrowdWorld>(game);
    for (int i = 0; i < kSettleFrames; ++i) {
        bare->step();
    }
    return bare;
}

struct Paired {
    double game = 0.0;
    double bare = 0.0;
};

// The game's frame and the bare libraries' frame for the same world.
Paired pairedFrameMilliseconds(engine::Engine& game, int agents) {
    const auto bare = settledBareWorld(game);
    const std::vector<double> medians = interleavedFrameMilliseconds(
        {[&] { game.step(); }, [&] { bare->step(); }}, samplesFor(agents));
    return {medians[0], medians[1]};
}

// 5,000 agents on 25 copies of the level's map, 200 to a map, against 200 agents on the level's
// own map; both worlds, and both again in the libraries alone, sampled in turn so that the
// ratios compare frames of the same moments.
std::vector<bench::Figure> sameDensityFigures() {
    bench::GameplayWorld one(bench::GameplayWorld::kCrowdLevel);
    one.populate(kAgentsPerMap);
    one.settle(kSettleFrames);
    bench::GameplayWorld many(bench::GameplayWorld::kCrowdLevel);
    many.layMaps(kSameDensityAgents / kAgentsPerMap);
    many.populateMaps(kAgentsPerMap);
    many.settle(kSettleFrames);
    const auto bareOne = settledBareWorld(one.engine());
    const auto bareMany = settledBareWorld(many.engine());
    const std::vector<double> ms =
        interleavedFrameMilliseconds({[&] { one.engine().step(); }, [&] { many.engine().step(); },
                                      [&] { bareOne->step(); }, [&] { bareMany->step(); }},
                                     samplesFor(kSameDensityAgents));
    const double growth = static_cast<double>(kSameDensityAgents) / kAgentsPerMap;
    const double perNpc = ms[1] * 1000.0 / kSameDensityAgents;
    // The game's growth is the libraries' growth times how our layer's share changes; the
    // layer's own time per agent (the game's frame less the libraries') shows the second alone.
    const double layerGrowth = (ms[1] - ms[3]) / growth / (ms[0] - ms[2]);
    return {{"gameplay_frame_npc5000_same_density", ms[1], "ms", kSameDensityFrameBudgetMs},
            {"gameplay_frame_per_npc_npc5000_same_density", perNpc, "us", 0.0},
            {"gameplay_growth_npc5000_vs_npc200_same_density", ms[1] / growth / ms[0], "ratio",
             kSameDensityGrowthBudget},
            {"bare_frame_npc5000_same_density", ms[3], "ms", 0.0},
            {"bare_growth_npc5000_vs_npc200_same_density", ms[3] / growth / ms[2], "ratio", 0.0},
            {"layer_overhead_npc200_same_density", ms[0] / ms[2], "ratio", 0.0},
            {"layer_overhead_npc5000_same_density", ms[1] / ms[3], "ratio", 0.0},
            {"layer_growth_npc5000_vs_npc200_same_density", layerGrowth, "ratio", 0.0}};
}

std::vector<bench::Figure> gameplayFigures() {
    std::vector<bench::Figure> figures;
    double perNpc200 = 0.0;
    double bare200 = 0.0;
    for (int agents : {50, 200, 1000, 5000}) {
        bench::GameplayWorld world(bench::GameplayWorld::kCrowdLevel);
        world.populate(agents);
        world.settle(kSettleFrames);
        engine::Engine& game = world.engine();
        const bool paired = agents == 200 || agents == 5000;
        const Paired frame =
            paired ? pairedFrameMilliseconds(game, agents)
                   : Paired{frameMilliseconds(samplesFor(agents), [&] { game.step(); }), 0.0};
        const double ms = frame.game;
        const std::string n = std::to_string(agents);
        figures.push_back({"gameplay_frame_npc" + n, ms, "ms",
                           agents == 200 ? kFrameBudgetNpc200Ms : kFrameBudgetMs});
        const double perNpc = ms * 1000.0 / agents;
        figures.push_back({"gameplay_frame_per_npc_npc" + n, perNpc, "us", 0.0});
        if (agents == 200) {
            perNpc200 = perNpc;
            bare200 = frame.bare;
            figures.push_back({"bare_frame_npc200", bare200, "ms", 0.0});
            figures.push_back(
                {"layer_overhead_npc200", ms / bare200, "ratio", kLayerOverheadBudget});
            const long long allocations =
                testing_support::allocationsDuring([&] { game.runFrames(kAllocationFrames); });
            figures.push_back({"allocs_per_frame",
                               static_cast<double>(allocations) / kAllocationFrames, "allocs",
                               0.0});
        }
        if (agents == 5000) {
            figures.push_back(
                {"gameplay_growth_npc5000_vs_npc200", perNpc / perNpc200, "ratio", kGrowthBudget});
            // Detour's own cost per agent rises with the crowd's density on the same map; the
            // libraries alone show how much of the growth is theirs.
            figures.push_back({"bare_frame_npc5000", frame.bare, "ms", 0.0});
            figures.push_back(
                {"bare_growth_npc5000_vs_npc200", frame.bare / 25.0 / bare200, "ratio", 0.0});
            const long long allocations =
                testing_support::allocationsDuring([&] { game.runFrames(kAllocationFrames / 10); });
            figures.push_back({"allocs_per_frame_npc5000",
                               static_cast<double>(allocations) / (kAllocationFrames / 10),
                               "allocs", 0.0});
        }
    }
    for (bench::Figure& f : sameDensityFigures()) {
        figures.push_back(std::move(f));
    }
    return figures;
}

bench::Register registered{"gameplay", gameplayFigures};

}  // namespace
