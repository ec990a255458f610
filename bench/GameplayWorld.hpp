#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Random.hpp"
#include "tests/support/TestEngine.hpp"

namespace bench {

// The real "GamePlay" scene at one level, on its own temporary data folder, grown to a crowd of
// a given size with the level's own people and bike factories.
class GameplayWorld {
public:
    // A village level without fighters: an idle predator is never killed, so every frame of a
    // long run looks alike.
    static constexpr int kCrowdLevel = 23;

    explicit GameplayWorld(int level, std::uint64_t seed = 1);

    engine::Engine& engine() { return *game_; }

    // Loads "GamePlay" afresh and steps the frame that builds the navigation mesh.
    void load();
    // Adds people, and one bike in every kAgentsPerBike, around `centre` until the crowd holds
    // `agents` agents. Throws std::runtime_error when the crowd does not take them all.
    void populate(int agents, glm::vec3 centre = glm::vec3(0.0f));
    // Lays copies of the level's ground and dressing (its map with the level's own props and
    // water, not its crowd) on a square grid beside the level's own map until `maps` maps stand,
    // and steps the frame that builds one navigation mesh, tile by tile, over all of them. A
    // crowd then grows with the world instead of packing more agents onto one map.
    void layMaps(int maps);
    // Fills every laid map up to `agentsPerMap` agents, each share spread round its own map's
    // centre as populate() spreads one map's crowd, so that every map stands as densely.
    void populateMaps(int agentsPerMap);
    // Steps `frames` frames, e.g. past the start calls and the first path requests.
    void settle(int frames);
    int agentCount();

    static constexpr int kAgentsPerBike = 25;

private:
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> game_;
    engine::Random placement_;
    int level_;
    std::vector<glm::vec3> mapCentres_{glm::vec3(0.0f)};
};

}  // namespace bench
