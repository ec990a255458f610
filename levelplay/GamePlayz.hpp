#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levelplay/ScenePose.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Canvas;
class Object;
class Text;
}  // namespace engine

namespace levelplay {

// The controller of the level scene: sets the level up from the chosen level and skin, counts the
// kills still needed, decides the win, drives the win, fail, revive and pause panels, pays the
// level rewards and offers the ways out (replay, home, next level).
class GamePlayz : public engine::Behaviour {
public:
    static inline engine::Ref<GamePlayz> ins;

    static constexpr double kPauseTimeScale = 0.0003;
    static constexpr int kReviveCost = 1000;

    engine::Ref<engine::Object> Beach;
    engine::Ref<engine::Object> Villagejungle;
    int countEnemies = 0;
    engine::Ref<engine::Text> countenemiesText;
    int currentScore = 0;
    bool count = false;
    std::vector<ScenePose> pos;
    std::vector<engine::Ref<engine::Object>> players;
    // Skin textures by resource name, in the shop's skin order.
    std::vector<std::string> playersTextures;
    bool isComplete = false;
    int indexLevel = 0;
    int pId = 0;
    int _totalScore = 0;
    int _lvlScore = 0;
    int lvl_no = 1;
    int playerId = 1;
    std::vector<engine::Ref<engine::Object>> Level;
    std::vector<int> targets;
    engine::Ref<engine::Object> WinLevelUp;
    engine::Ref<engine::Object> WinFailed;
    engine::Ref<engine::Object> WinPause;
    engine::Ref<engine::Canvas> map;
    engine::Ref<engine::Object> Instructions;
    engine::Ref<engine::Object> RevivePanel;
    engine::Ref<engine::Object> mobileInput;
    engine::Ref<engine::Object> tutorial;
    engine::Ref<engine::Object> Lowhpinstructions;
    engine::Ref<engine::Object> AttackBtn;
    bool LowhpinsTrigger = false;
    int SuccessReward = 0;
    int FailReward = 0;
    std::vector<std::string> LevelInstruction;
    engine::Ref<engine::Text> LevelInstructionText;
    engine::Ref<engine::Text> txt_totalSuccess;
    engine::Ref<engine::Text> txt_LvlUp;
    engine::Ref<engine::Text> txt_totalFail;
    engine::Ref<engine::Text> txt_LvlFail;
    bool ad = false;
    int tutorialActive = 0;
    // Where RateNow sends the player: the app's store page (scene value); when empty, the
    // store's page for the app's package identifier.
    std::string storePage;

    void CheckLevelSuccess();
    void TagPlayer();
    void LevelsInstructions();
    void RevivePlayer(bool useCash);
    void WatchVideo();
    void videoWatched();
    void resetPlayer(int hp);
    void LevelFailed();
    void OnPause();
    void OnResume();
    void OnReplay();
    void HomeButton();
    void HomeButtonSuccess();
    void nextLevel();
    void RateNow();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

private:
    void readChoices();
    void showMap();
    void showLevelGroup();
    void placePlayer();
    void setUpAttackButton();
    engine::Object* player() const;
    std::string levelName() const;
    void freezeLevelSound();

    engine::Sequence LevelsInstructionsoff();
    engine::Sequence LevelSuccessTime();
    engine::Sequence TimescaleZero();

    std::optional<std::uint64_t> rewardedListener_;
};

}  // namespace levelplay
