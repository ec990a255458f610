#pragma once

#include <cstdint>
#include <vector>

namespace progress {

// The saved progress: stars and unlocked flags per level (index = level number - 1), the unused
// high score and whether the next start initialises afresh. Written to "LevelData.dat".
class LevelData {
public:
    LevelData() = default;
    LevelData(std::vector<std::int32_t> stars, std::int32_t score, std::vector<bool> levels,
              bool isGameStartedFirstTime)
        : Stars(std::move(stars)),
          highScore(score),
          Levels(std::move(levels)),
          IsGameStartedFirstTime(isGameStartedFirstTime) {}

    std::vector<std::int32_t> Stars;
    std::int32_t highScore = 0;
    std::vector<bool> Levels;
    bool IsGameStartedFirstTime = false;

    const std::vector<std::int32_t>& getStars() const { return Stars; }
    void setStars(std::vector<std::int32_t> stars) { Stars = std::move(stars); }
    std::int32_t getHighScore() const { return highScore; }
    void setHighScore(std::int32_t score) { highScore = score; }
    const std::vector<bool>& getLevels() const { return Levels; }
    void setLevels(std::vector<bool> levels) { Levels = std::move(levels); }
    bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }
    void setIsGameStartedFirstTime(bool first) { IsGameStartedFirstTime = first; }

    bool operator==(const LevelData&) const = default;
};

}  // namespace progress
