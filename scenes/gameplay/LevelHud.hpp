#pragma once

#include "platform/engine/Engine.hpp"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace levelplay {
class GamePlayz;
class PlayerHealth;
}  // namespace levelplay

namespace scenes::gameplay {

// The level's screens: the HUD texts and health bar, the on-screen controls, the tutorial and
// low-health hint, the win, fail, pause and revive panels and the mini-map overlay, each control
// wired to the level controller or to the touch input it stands for.
struct LevelHud {
    engine::Text* counter = nullptr;
    engine::Text* instruction = nullptr;
    engine::Image* healthBar = nullptr;
    engine::Object* mobileInput = nullptr;
    engine::Object* joystick = nullptr;
    engine::Object* attackButton = nullptr;
    engine::Object* rollButton = nullptr;
    engine::Object* lowHealthHint = nullptr;
    engine::Object* tutorial = nullptr;
    engine::Object* winPanel = nullptr;
    engine::Text* winReward = nullptr;
    engine::Object* failPanel = nullptr;
    engine::Text* failReward = nullptr;
    engine::Object* pausePanel = nullptr;
    engine::Object* revivePanel = nullptr;
    engine::Canvas* miniMap = nullptr;

    static LevelHud build(engine::Engine& engine, levelplay::GamePlayz& level,
                          levelplay::PlayerHealth& health, engine::Object& predator);
};

}  // namespace scenes::gameplay
