#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Template.hpp"
#include "progress/LevelData.hpp"

namespace progress {

// The progress store: which levels are unlocked and how many stars each has earned, kept for the
// whole run and in "LevelData.dat". The first one created survives every scene load; a copy that
// a later visit to the level select brings builds that visit's grid, then removes itself.
class LevelManger : public engine::Behaviour {
public:
    static constexpr const char* kSaveFileName = "LevelData.dat";

    // The surviving instance; empty until the first one is created.
    static inline engine::Ref<LevelManger> ins;

    std::optional<LevelData> data;

    // Scene values.
    std::int32_t TotalLevels = 1;
    engine::Ref<engine::Object> parentFirst;
    engine::Ref<engine::Object> parentSecond;
    engine::Template levelButton;

    std::vector<std::int32_t> Stars;
    std::int32_t highScore = 0;
    std::vector<bool> Levels;
    bool IsGameStartedFirstTime = false;
    std::int32_t currentLevel = 0;
    std::int32_t currentHighScore = 0;
    std::int32_t _levelComplete = 0;

    // Scene values: which layouts to build, and the per-level pictures of the icon layout.
    bool zigzag = true;
    bool icons = false;
    std::vector<std::string> icon;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Credits the level stored under "Complete" (the level just won) and reloads the scene.
    void LevelCompleted(int star);
    // The credit and save of LevelCompleted without the reload: the level controller calls it
    // the moment a win is decided, so that a win paid is never a win lost when the app dies on
    // the win panel. Crediting the same level again on leaving the panel changes no byte.
    void creditCompleted(int star);
    // Whether the progress held now is what the save file holds: false after a save that failed.
    bool savedToDisk() const { return savedToDisk_; }
    // How many saves of this run did not reach the disk.
    int failedSaves() const { return failedSaves_; }
    // Credits currentLevel and reloads the scene.
    void Completed(int star);
    // Wipes all progress and reloads the scene.
    void Reset();
    void MainMenu();

    void InitializeLevel();
    void InitializeIcon();

private:
    void MakeSingleton();
    void InitializVariables();
    void Load();
    void Save();
    void credit(int level, int star);
    void freshProgress();
    void findCurrentLevel();
    void keepDamagedSave();
    void removeStaleTemporary();
    void makeButton(int level, const engine::Ref<engine::Object>& parent, float scale);

    bool savedToDisk_ = true;
    int failedSaves_ = 0;
};

}  // namespace progress
