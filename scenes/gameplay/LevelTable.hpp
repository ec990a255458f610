#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/gameplay/LevelDesign.hpp"
#include "scenes/gameplay/LevelTableError.hpp"
#include "scenes/gameplay/MapDesign.hpp"

namespace scenes::gameplay {

// The level table the "GamePlay" scene is built from: both maps and one entry per level, in
// level order. Read from JSON so that a designer can change levels without recompiling.
class LevelTable {
public:
    MapDesign beach;
    MapDesign village;
    std::vector<LevelDesign> levels;

    // Throws LevelTableError naming the field that is missing or wrong.
    static LevelTable parse(std::string_view json);
    static LevelTable load(const std::filesystem::path& file);

    const MapDesign& mapOf(const LevelDesign& level) const {
        return level.map == LevelDesign::Map::Beach ? beach : village;
    }
};

}  // namespace scenes::gameplay
