#include "scenes/FlowLevelPlayer.hpp"

#include <memory>

#include "levelplay/GamePlayz.hpp"
#include "scenes/bot/LevelBot.hpp"

namespace scenes {

FlowBot::LevelPlayer levelBotPlayer() {
    struct Playing {
        engine::Ref<levelplay::GamePlayz> level;
        std::unique_ptr<bot::LevelBot> bot;
    };
    auto playing = std::make_shared<Playing>();
    return [playing](engine::Engine& engine) {
        // Each level (and each replay) brings its own controller, and with it a new bot.
        if (!playing->bot || !(playing->level == levelplay::GamePlayz::ins)) {
            playing->level = levelplay::GamePlayz::ins;
            playing->bot = std::make_unique<bot::LevelBot>(engine);
        }
        playing->bot->beforeFrame();
    };
}

}  // namespace scenes
