#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace scenes::gameplay {

// One level as the designers describe it in data/levels.json. Positions on the ground are
// (x, z) pairs; the scene puts them on the map's ground.
struct LevelDesign {
    enum class Map { Beach, Villagejungle };

    // A group of people placed on a ring around a centre; swimmers stand in the shallows.
    struct Crowd {
        std::string tag = "Respawn";
        int count = 0;
        glm::vec2 center{0.0f};
        float radius = 5.0f;
        float health = 100.0f;
    };
    // An NPC that fights back ("Enemy" or "Wolf").
    struct Fighter {
        std::string tag = "Enemy";
        glm::vec2 position{0.0f};
        float health = 60.0f;
        bool projectile = false;
    };
    // A jet ski (straight-line patrol on the water) or a bike (navigation agent on the paths).
    struct Vehicle {
        std::vector<glm::vec2> waypoints;
        float speed = 6.0f;
    };
    // A prop by kind: "crate", "ball", "fence", "hut", "palm", "rock".
    struct Prop {
        std::string kind;
        glm::vec2 position{0.0f};
        float yaw = 0.0f;  // degrees
    };
    // A box of water, tagged "SwimTrigger" in the scene.
    struct Water {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f};
    };

    int number = 0;
    Map map = Map::Beach;
    int target = 1;
    std::string instruction;
    glm::vec3 spawn{0.0f};
    float spawnYaw = 0.0f;  // degrees
    std::vector<Crowd> people;
    std::vector<Fighter> enemies;
    std::vector<Vehicle> jetSkis;
    std::vector<Vehicle> bikes;
    std::vector<Prop> props;
    std::vector<Water> water;
};

}  // namespace scenes::gameplay
