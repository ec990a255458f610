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

// One JSON object on one line per level.
std::string toJson(const FlowLevelResult& result);

// The closing line: the coin balance and, per level, whether it is unlocked and its stars, as the
// progress store holds them; and under "ads" what the sandbox networks put on screen in the run
// (interstitials per placement number, rewarded videos, banners) and how often the promotion
// popup came up (`promoShown`, as the bot saw it).
std::string progressJson(engine::Engine& engine, int promoShown);

// The "ads" object of the closing line.
nlohmann::json adsJson(engine::Engine& engine, int promoShown);

// "A-B" or "N" as the first and last level, 1 <= A <= B <= maxLevel; nothing for anything else.
std::optional<std::pair<int, int>> parseLevelRange(std::string_view text, int maxLevel);

}  // namespace scenes
