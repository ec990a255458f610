#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/engine/Engine.hpp"
#include "tests/support/TestEngine.hpp"

namespace levelplay {
class GamePlayz;
class PlayerHealth;
}  // namespace levelplay

namespace npc {
class Npc;
}

namespace levelplay_test {

// The object's component of that kind; a missing one fails the test with an exception.
template <class T>
T& componentOf(const engine::Object& object) {
    T* found = object.getComponent<T>();
    if (found == nullptr) {
        throw std::logic_error(object.name() + " lacks a component the test needs");
    }
    return *found;
}

// The real "GamePlay" scene of the game on a temporary data folder, with the level, skin and coin
// balance a test chooses, run frame by frame at the fixed headless frame time.
class LevelScene {
public:
    struct Setup {
        std::optional<int> level = 1;  // empty: "CurrentLevel" never written
        int skin = 0;
        int coins = 0;
        // Start at the main menu, as a run does, so that the ad layer (sandbox ad networks)
        // is up with a rewarded video loaded before the level.
        bool adLayer = false;
    };

    explicit LevelScene(Setup setup);
    explicit LevelScene(int level) : LevelScene(Setup{level, 0, 0, false}) {}

    engine::Engine& engine() { return *engine_; }
    levelplay::GamePlayz& level();
    engine::Object& predator();
    levelplay::PlayerHealth& health();

    void stepFrames(int frames);
    void stepSeconds(double gameSeconds);
    // Presses the scene's button of that name; false when it is missing or not pressable.
    bool press(std::string_view buttonName);

    // The first living NPC with that tag in the current level.
    npc::Npc& firstNpc(std::string_view tag);
    engine::Object& firstWithTag(std::string_view tag);
    // Moves the prey into the predator's catching volume (an agent is warped there).
    void putInJaws(engine::Object& prey);
    // Steps until the condition holds, at most `maxFrames`; false if it never did.
    template <class F>
    bool stepUntil(F&& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            engine_->step();
        }
        return condition();
    }

    int coins();
    // Steps frames, giving the worker threads (ad networks) a moment between them, until the
    // condition holds or a generous real-time limit has passed.
    bool stepUntilDelivered(const std::function<bool()>& condition);
    std::size_t analyticsEvents(std::string_view name);

private:
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace levelplay_test
