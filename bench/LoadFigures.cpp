// "GamePlay" load time, navigation mesh included, for a beach level and a village level: the
// scene load and the first frame, whose navigation update builds the mesh. A level loaded again
// takes the mesh tiles its ground and obstacles left from the last load; the "_new_mesh" figures
// make every tile afresh, as the first load of a level does.
#include "bench/Figure.hpp"
#include "bench/GameplayWorld.hpp"
#include "platform/engine/navigation/NavMesh.hpp"

namespace {

constexpr double kLoadBudgetMs = 100.0;
constexpr double kRepeatLoadBudgetMs = 10.0;  // a replay or restart
constexpr int kLoads = 7;
constexpr int kBeachLevel = 24;    // the beach's largest crowd
constexpr int kVillageLevel = 25;  // the village's largest crowd

double loadMilliseconds(int level, bool newMesh) {
    bench::GameplayWorld world(level);  // the first load fills the process's caches
    return bench::medianMilliseconds(kLoads, [&] {
        if (newMesh) {
            if (auto* mesh = world.engine().services().find<engine::NavMesh>()) {
                mesh->forgetBuiltTiles();
            }
        }
        world.load();
    });
}

std::vector<bench::Figure> loadFigures() {
    return {
        {"gameplay_load_beach", loadMilliseconds(kBeachLevel, false), "ms", kRepeatLoadBudgetMs},
        {"gameplay_load_village", loadMilliseconds(kVillageLevel, false), "ms",
         kRepeatLoadBudgetMs},
        {"gameplay_load_beach_new_mesh", loadMilliseconds(kBeachLevel, true), "ms", kLoadBudgetMs},
        {"gameplay_load_village_new_mesh", loadMilliseconds(kVillageLevel, true), "ms",
         kLoadBudgetMs}};
}

bench::Register registered{"load", loadFigures};

}  // namespace
