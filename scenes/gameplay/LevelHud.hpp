#pragma once

#include "platform/engine/Engine.hpp"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace minimap {
class MiniMap;
}

namespace levelplay {
class GamePlayz;
class PlayerHealth;
}  // namespace levelplay

namespace scenes::gameplay {

// The level's screens: the HUD texts, the labelled health bar, the kills still needed and the
// coins, the on-screen controls, the tutorial, the attack hint and the low-health hint, the hit
// flash and the kill fly-outs, the win, fail, pause and revive panels and the mini-map overlay,
// each control wired to the level controller or to the touch input it stands for.
struct LevelHud {
    engine::Text* counter = nullptr;
    engine::Text* instruction = nullptr;
    engine::Image* healthBar = nullptr;
    engine::Text* healthLabel = nullptr;
    engine::Image* hitFlash = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* winCoins = nullptr;
    engine::Text* failCoins = nullptr;
    // Shown on the first attack level only, for a few seconds.
    engine::Object* attackHint = nullptr;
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
    minimap::MiniMap* miniMapView = nullptr;

    static LevelHud build(engine::Engine& engine, levelplay::GamePlayz& level,
                          levelplay::PlayerHealth& health, engine::Object& predator);
};

}  // namespace scenes::gameplay
