#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Engine.hpp"
#include "scenes/FlowLevelResult.hpp"

// What an autoplayed run prints.
namespace scenes {

// One JSON object on one line per level; "saved" tells whether its credit reached the disk.
std::string toJson(const FlowLevelResult& result);

// The closing line: the coin balance and, per level, whether it is unlocked and its stars, as the
// progress store holds them; and under "ads" what the sandbox networks put on screen in the run
// (interstitials per placement number, rewarded videos, banners) and how often the promotion
// popup came up (`promoShown`, as the bot saw it).
std::string progressJson(engine::Engine& engine, int promoShown);

// The "ads" object of the closing line.
nlohmann::json adsJson(engine::Engine& engine, int promoShown);

// Whether the progress store's credits so far are in the save file (false without a store).
bool progressSaved();

// How many writes of this run to the save file, the preferences and the wallet did not reach
// the disk.
int failedSaves(engine::Engine& engine);

// "A-B" or "N" as the first and last level, 1 <= A <= B <= maxLevel; nothing for anything else.
std::optional<std::pair<int, int>> parseLevelRange(std::string_view text, int maxLevel);

}  // namespace scenes
