/*
 * Builds the level scene in an engine of its own and grows it for measuring. The constructor
 * stores the level number and loads the scene; layMaps() can then add copies of the ground, and
 * populate() or populateMaps() fills the world with people and bikes. Crowd sizes are totals read
 * from the navigation mesh, so the mesh must be ready before agents are added. The recorded map
 * centres link the two steps: layMaps() appends them and populateMaps() spreads a share of the
 * crowd round each.
 */
#include "bench/GameplayWorld.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/engine/navigation/NavMesh.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "scenes/gameplay/LevelContent.hpp"
#include "scenes/gameplay/LevelTable.hpp"
#include "scenes/gameplay/PreyFactory.hpp"

namespace bench {
namespace {

// People spread over most of the 150 m map, as a designer would scatter a big crowd.
constexpr float kSpreadRadius = 60.0f;
constexpr int kBikeWaypoints = 4;
// Between laid maps, so that each stands as the level's own does, its mesh ending at its edge.
constexpr float kMapGap = 10.0f;

// Looks the mesh up on each call and throws unless it is ready, so callers never hold a null or
// unbuilt one.
engine::NavMesh& meshOf(engine::Engine& e) {
    auto* mesh = e.services().find<engine::NavMesh>();
    if (mesh == nullptr || !mesh->ready()) {
        throw std::runtime_error("GamePlay has no navigation mesh");
    }
    return *mesh;
}

}  // namespace

// One seed drives both the game and the placement of the added crowd. The level is stored in the
// preferences before the scene is loaded.
GameplayWorld::GameplayWorld(int level, std::uint64_t seed) : placement_(seed), level_(level) {
    scenes::GameOptions options;
    options.dataDir = dir_.path();
    options.seed = seed;
    game_ = scenes::makeGame(options);
    game_->prefs().setInt(keys::CurrentLevel, level_);
    load();
}

void GameplayWorld::load() {
    game_->loadSceneNow("GamePlay");
    game_->step();
}

void GameplayWorld::populate(int agents, glm::vec3 centre) {
    engine::NavMesh& mesh = meshOf(*game_);
    engine::Object* group = game_->find("Level" + std::to_string(level_));
    if (group == nullptr) {
        throw std::runtime_error("GamePlay has no group for level " + std::to_string(level_));
    }
    // agents is the total wanted, so those already there are subtracted. With 10 present and 200
    // wanted, 190 are missing: 190 / 25 gives 7 bikes, and the other 183 are people.
    const int missing = agents - agentCount();
    const int bikes = missing / kAgentsPerBike;
    auto randomPoint = [&] {
        // Where the mesh offers no random point, the agent is put at the centre itself.
        return mesh.randomPointAround(centre, kSpreadRadius, placement_).value_or(centre);
    };
    {
        engine::Engine::CreationBatch batch(*game_);
        for (int i = 0; i < missing - bikes; ++i) {
            scenes::gameplay::makePerson(*game_, *group, "Respawn", randomPoint(), 100.0f, i % 2);
        }
        for (int i = 0; i < bikes; ++i) {
            scenes::gameplay::LevelDesign::Vehicle route;
            route.speed = 4.0f;
            for (int k = 0; k < kBikeWaypoints; ++k) {
                const glm::vec3 p = randomPoint();
                route.waypoints.emplace_back(p.x, p.z);
            }
            scenes::gameplay::makeBike(*game_, *group, route, i);
        }
    }
    // Checked after the batch has closed. It also catches a crowd that was already larger than
    // asked for, as the loops then add nothing.
    if (agentCount() != agents) {
        throw std::runtime_error("the crowd holds " + std::to_string(agentCount()) +
                                 " agents, not " + std::to_string(agents));
    }
}

void GameplayWorld::layMaps(int maps) {
    using scenes::gameplay::LevelDesign;
    const auto table = scenes::gameplay::LevelTable::load(
        std::filesystem::path(game_->settings().getString("assets.dir", "data")) / "levels.json");
    const auto design = std::ranges::find(table.levels, level_, &LevelDesign::number);
    if (design == table.levels.end()) {
        throw std::runtime_error("no level " + std::to_string(level_) + " in the level table");
    }
    const scenes::gameplay::MapDesign& map = table.mapOf(*design);
    const bool beach = design->map == LevelDesign::Map::Beach;
    // The smallest square grid that holds all maps: 25 maps give a side of 5, so map 7 stands in
    // column 2, row 1.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(maps))));
    const glm::vec2 pitch = map.groundSize + kMapGap;
    {
        engine::Engine::CreationBatch batch(*game_);
        // The list of centres starts with the level's own map, so copies begin at 1, and asking
        // for no more maps than already stand adds none.
        for (int k = static_cast<int>(mapCentres_.size()); k < maps; ++k) {
            const glm::vec3 offset(pitch.x * static_cast<float>(k % side), 0.0f,
                                   pitch.y * static_cast<float>(k / side));
            engine::Object& root =
                scenes::gameplay::buildMap(*game_, "Map copy " + std::to_string(k), map, beach);
            for (const auto& prop : design->props) {
                scenes::gameplay::makeProp(*game_, root, prop);
            }
            for (const auto& water : design->water) {
                scenes::gameplay::makeWater(*game_, root, water);
            }
            // The root is moved only after the ground, props and water are built under it from the
            // level's own coordinates, so one shift places the whole copy.
            root.transform().setPosition(offset);
            mapCentres_.push_back(glm::vec3(map.groundCenter.x, 0.0f, map.groundCenter.y) + offset);
        }
    }
    game_->step();  // the navigation system rebuilds the mesh over the new ground
    // A centre with no mesh within the spread radius would leave its map's crowd without ground,
    // so this fails here, before any agents are added.
    for (const glm::vec3& centre : mapCentres_) {
        if (!meshOf(*game_).closestPoint(centre, kSpreadRadius)) {
            throw std::runtime_error("the navigation mesh does not reach every laid map");
        }
    }
}

void GameplayWorld::populateMaps(int agentsPerMap) {
    for (std::size_t k = 0; k < mapCentres_.size(); ++k) {
        // populate() takes a running total, so the target grows by one share per map: with 200 per
        // map it is 200, then 400, and 5000 at the 25th. Each call adds only its own share, round
        // its own centre.
        populate(agentsPerMap * static_cast<int>(k + 1), mapCentres_[k]);
    }
}

void GameplayWorld::settle(int frames) {
    // frames must not be negative, as it is converted to an unsigned count.
    game_->runFrames(static_cast<std::uint64_t>(frames));
}

int GameplayWorld::agentCount() {
    return static_cast<int>(meshOf(*game_).agentCount());
}

}  // namespace bench
