#pragma once

#include <string>
#include <string_view>

#include "ads/AdPrefKeys.hpp"

// Every preference key the game reads or writes; the ad layer's own keys come from beside it. Keys
// are case-sensitive and stored as they are written here.
namespace keys {

inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view Complete = "Complete";
inline constexpr std::string_view PlayerIndex = "PlayerIndex";
inline constexpr std::string_view TotalScore = "TotalScore";
inline constexpr std::string_view PlayerScore = "PlayerScore";
inline constexpr std::string_view Policy = "Policy";

// "Policy" is the one key with a default other than 0: 1 means not yet agreed, 2 agreed.
inline constexpr int PolicyNotAgreed = 1;
inline constexpr int PolicyAgreed = 2;

// The coin wallet's one currency.
inline constexpr std::string_view Coins = "coins";

}  // namespace keys
