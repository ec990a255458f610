#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Object;
}

namespace levelplay {
class GamePlayz;
}

namespace scenes::gameplay {

// Puts back whatever has dropped below the ground, in the same frame it is found there: the
// predator at the level's spawn point, people, vehicles and loose props where the level placed
// them. The predator is looked at every frame, everything else within a few. A fall through the
// world must never leave the player stuck with full health and no way out but a replay.
class FallGuard : public engine::Behaviour {
public:
    // Below this height a thing has left the map (the ground's top is at 0, its underside at -1).
    float floorHeight = -1.5f;
    engine::Ref<levelplay::GamePlayz> level;

    void onStart() override;
    void onUpdate() override;

private:
    struct Watched {
        engine::Ref<engine::Object> object;
        glm::vec3 home;
    };

    void watchMovers();
    void returnPredator(engine::Object& predator) const;
    static void returnHome(const Watched& watched);

    static constexpr std::size_t kFramesPerRound = 8;

    std::vector<Watched> movers_;
    std::size_t next_ = 0;  // the mover looked at last
};

}  // namespace scenes::gameplay
