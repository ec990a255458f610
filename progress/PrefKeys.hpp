#pragma once

#include <string>
#include <string_view>

// Every preference key the game reads or writes. Keys are case-sensitive and stored as they are
// written here; numbered keys join the number straight onto the prefix.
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

inline constexpr std::string_view AdIdPrefix = "ID_";
inline constexpr std::string_view StoreLinkPrefix = "storeLink";
inline constexpr std::string_view ImageLinkPrefix = "imgLink";
inline constexpr std::string_view ImageNamePrefix = "ImageName_";
inline constexpr std::string_view ImageClickPrefix = "Imageclick_";

// The coin wallet's one currency.
inline constexpr std::string_view Coins = "coins";

inline std::string numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

}  // namespace keys
