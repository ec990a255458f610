// "GamePlay" load time, navigation mesh included, for a beach level and a village level: the
// scene load and the first frame, whose navigation update builds the mesh.
#include "bench/Figure.hpp"
#include "bench/GameplayWorld.hpp"

namespace {

constexpr double kLoadBudgetMs = 100.0;
constexpr int kLoads = 7;
constexpr int kBeachLevel = 24;    // the beach's largest crowd
constexpr int kVillageLevel = 25;  // the village's largest crowd

double loadMilliseconds(int level) {
    bench::GameplayWorld world(level);  // the first load fills the process's caches
    return bench::medianMilliseconds(kLoads, [&] { world.load(); });
}

std::vector<bench::Figure> loadFigures() {
    return {{"gameplay_load_beach", loadMilliseconds(kBeachLevel), "ms", kLoadBudgetMs},
            {"gameplay_load_village", loadMilliseconds(kVillageLevel), "ms", kLoadBudgetMs}};
}

bench::Register registered{"load", loadFigures};

}  // namespace
