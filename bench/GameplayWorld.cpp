#include "bench/GameplayWorld.hpp"

#include <stdexcept>
#include <string>

#include "platform/engine/navigation/NavMesh.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "scenes/gameplay/PreyFactory.hpp"

namespace bench {
namespace {

// People spread over most of the 150 m map, as a designer would scatter a big crowd.
constexpr float kSpreadRadius = 60.0f;
constexpr int kBikeWaypoints = 4;

engine::NavMesh& meshOf(engine::Engine& e) {
    auto* mesh = e.services().find<engine::NavMesh>();
    if (mesh == nullptr || !mesh->ready()) {
        throw std::runtime_error("GamePlay has no navigation mesh");
    }
    return *mesh;
}

}  // namespace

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

void GameplayWorld::populate(int agents) {
    engine::NavMesh& mesh = meshOf(*game_);
    engine::Object* group = game_->find("Level" + std::to_string(level_));
    if (group == nullptr) {
        throw std::runtime_error("GamePlay has no group for level " + std::to_string(level_));
    }
    const int missing = agents - agentCount();
    const int bikes = missing / kAgentsPerBike;
    auto randomPoint = [&] {
        return mesh.randomPointAround(glm::vec3(0.0f), kSpreadRadius, placement_)
            .value_or(glm::vec3(0.0f));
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
    if (agentCount() != agents) {
        throw std::runtime_error("the crowd holds " + std::to_string(agentCount()) +
                                 " agents, not " + std::to_string(agents));
    }
}

void GameplayWorld::settle(int frames) {
    game_->runFrames(static_cast<std::uint64_t>(frames));
}

int GameplayWorld::agentCount() {
    return static_cast<int>(meshOf(*game_).agentCount());
}

}  // namespace bench
