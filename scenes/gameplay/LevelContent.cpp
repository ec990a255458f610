#include "scenes/gameplay/LevelContent.hpp"

#include <cmath>

#include "platform/engine/navigation/NavMeshSurface.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "scenes/gameplay/PreyFactory.hpp"
#include "scenes/gameplay/SceneKit.hpp"
#include "scenes/models/Horizon.hpp"
#include "scenes/models/Plants.hpp"

namespace scenes::gameplay {
namespace {

constexpr float kGroundDepth = 1.0f;
constexpr float kWallHeight = 30.0f;
constexpr float kWallThickness = 4.0f;
constexpr float kJungleSpacing = 10.0f;  // metres between trees along the village's edge
constexpr float kJungleInset = 1.5f;     // from the edge of the ground, inside the edge walls

void addGround(engine::Engine& engine, engine::Object& root, const MapDesign& map, bool beach) {
    const glm::vec3 size(map.groundSize.x, kGroundDepth, map.groundSize.y);
    engine::Object& ground = addSolidBox(
        engine, &root, "Ground", onGround(map.groundCenter, -kGroundDepth * 0.5f), size,
        beach ? glm::vec4(0.93f, 0.84f, 0.6f, 1.0f) : glm::vec4(0.4f, 0.65f, 0.3f, 1.0f),
        beach ? "Sand" : "Grass");
    castNoShadow(ground);
    auto& walkable = ground.addComponent<engine::NavMeshSurface>();
    walkable.size = size;
}

// Invisible walls where the walkable ground ends keep the predator on the map. Their inner faces
// stand half a metre inside the edge; they are thick and tall so that neither a jump nor a shove
// at full speed carries anything over or through them.
void addWalls(engine::Engine& engine, engine::Object& root, const MapDesign& map) {
    const glm::vec2 half = map.groundSize * 0.5f + (kWallThickness * 0.5f - 0.5f);
    const glm::vec2 c = map.groundCenter;
    const glm::vec2 span = map.groundSize + 2.0f * kWallThickness;
    struct Wall {
        glm::vec2 at;
        glm::vec2 size;
    };
    const Wall walls[] = {{{c.x, c.y - half.y}, {span.x, kWallThickness}},
                          {{c.x, c.y + half.y}, {span.x, kWallThickness}},
                          {{c.x - half.x, c.y}, {kWallThickness, span.y}},
                          {{c.x + half.x, c.y}, {kWallThickness, span.y}}};
    for (const Wall& w : walls) {
        engine::Object& wall = engine.createObject("Edge", &root);
        wall.transform().setPosition(onGround(w.at, kWallHeight * 0.5f));
        auto& box = wall.addComponent<engine::BoxCollider>();
        box.size = glm::vec3(w.size.x, kWallHeight, w.size.y);
    }
}

// Dirt strips along the village paths, drawn only.
void addPaths(engine::Engine& engine, engine::Object& root, const MapDesign& map) {
    for (const auto& path : map.paths) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const glm::vec2 a = path[i];
            const glm::vec2 b = path[i + 1];
            const glm::vec2 mid = (a + b) * 0.5f;
            const float length = glm::length(b - a);
            engine::Object& strip =
                addShape(engine, &root, "Path", engine::Mesh::plane(), onGround(mid, 0.02f),
                         glm::vec3(3.0f, 1.0f, length), glm::vec4(0.6f, 0.45f, 0.3f, 1.0f), "Dirt");
            strip.transform().setRotation(
                yawRotation(glm::degrees(std::atan2(b.x - a.x, b.y - a.y))));
            castNoShadow(strip);
        }
    }
}

// The jungle closing in round the village: trees and bushes along the edge of the ground, where
// the edge walls stop the predator. Drawn only; the same every run.
void addJungleEdge(engine::Engine& engine, engine::Object& root, const MapDesign& map) {
    engine::Object& jungle = engine.createObject("Jungle", &root);
    const glm::vec2 half = map.groundSize * 0.5f - kJungleInset;
    std::uint32_t n = 0;
    for (int side = 0; side < 4; ++side) {
        const bool acrossX = side < 2;
        const float edge = side % 2 == 0 ? -1.0f : 1.0f;
        const float length = acrossX ? half.x : half.y;
        for (float t = -length; t <= length; t += kJungleSpacing, ++n) {
            // Every third plant a bush, set a little further in, so the edge is not a straight row.
            const bool bush = n % 3 == 1;
            const float depth = bush ? 3.0f : 0.0f;
            const glm::vec2 at = acrossX ? glm::vec2(t, edge * (half.y - depth))
                                         : glm::vec2(edge * (half.x - depth), t);
            engine::Object& plant = engine.createObject(bush ? "Bush" : "Tree", &jungle);
            plant.transform().setPosition(onGround(map.groundCenter + at));
            plant.transform().setRotation(yawRotation(static_cast<float>((n * 67) % 360)));
            if (bush) {
                models::buildBush(plant, n);
            } else {
                models::buildJungleTree(plant, n);
            }
        }
    }
}

// The world past the walls, out to the horizon. The beach's sea carries on from the map's first
// water box, the one along its shore.
void addHorizon(engine::Engine& engine, engine::Object& root, const MapDesign& map, bool beach) {
    engine::Object& horizon = engine.createObject("Horizon", &root);
    const models::MapOutline outline{map.groundCenter, map.groundSize};
    if (beach && !map.water.empty()) {
        const LevelDesign::Water& shore = map.water.front();
        models::buildBeachHorizon(horizon, outline, shore.center.z - shore.size.z * 0.5f,
                                  shore.center.z + shore.size.z * 0.5f,
                                  shore.center.y + waterSurfaceHeight(shore));
    } else if (beach) {
        models::buildBeachHorizon(horizon, outline, map.groundSize.y, map.groundSize.y, 0.0f);
    } else {
        models::buildVillageHorizon(horizon, outline);
    }
}

glm::vec3 ringPosition(const LevelDesign::Crowd& crowd, int i) {
    // A sunflower spiral: even spacing for any count, the same layout on every run.
    const float t = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(crowd.count));
    const float angle = static_cast<float>(i) * 2.39996f;
    return onGround(crowd.center + crowd.radius * t * glm::vec2(std::sin(angle), std::cos(angle)));
}

}  // namespace

engine::Object& buildMap(engine::Engine& engine, const std::string& name, const MapDesign& map,
                         bool beach) {
    engine::Object& root = engine.createObject(name);
    addGround(engine, root, map, beach);
    addWalls(engine, root, map);
    addPaths(engine, root, map);
    if (!beach) {
        addJungleEdge(engine, root, map);
    }
    addHorizon(engine, root, map, beach);
    for (const auto& water : map.water) {
        makeWater(engine, root, water);
    }
    for (const auto& prop : map.props) {
        makeProp(engine, root, prop);
    }
    return root;
}

engine::Object& buildLevelGroup(engine::Engine& engine, const LevelDesign& level) {
    engine::Object& group = engine.createObject("Level" + std::to_string(level.number));
    int voice = 0;
    for (const auto& crowd : level.people) {
        for (int i = 0; i < crowd.count; ++i) {
            makePerson(engine, group, crowd.tag, ringPosition(crowd, i), crowd.health, voice);
            voice = 1 - voice;
        }
    }
    for (const auto& fighter : level.enemies) {
        makeFighter(engine, group, fighter);
    }
    int index = 0;
    for (const auto& route : level.jetSkis) {
        makeJetSki(engine, group, route, index++);
    }
    for (const auto& route : level.bikes) {
        makeBike(engine, group, route, index++);
    }
    for (const auto& prop : level.props) {
        makeProp(engine, group, prop);
    }
    for (const auto& water : level.water) {
        makeWater(engine, group, water);
    }
    return group;
}

}  // namespace scenes::gameplay
