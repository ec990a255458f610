#pragma once

#include <string>
#include <string_view>

// The preference keys of the ad layer: the stored ad identifiers and the promotion popup's
// cache. They live beside the ad layer so that it needs nothing from the layers built on it; the
// game's key table takes them in. Numbered keys join the number straight onto the prefix.
namespace keys {

inline constexpr std::string_view AdIdPrefix = "ID_";
inline constexpr std::string_view StoreLinkPrefix = "storeLink";
inline constexpr std::string_view ImageLinkPrefix = "imgLink";
inline constexpr std::string_view ImageNamePrefix = "ImageName_";
inline constexpr std::string_view ImageClickPrefix = "Imageclick_";

inline std::string numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

}  // namespace keys
