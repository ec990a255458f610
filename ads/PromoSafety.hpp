#pragma once

#include <string>
#include <string_view>

namespace ads {

// Pure rules for what the remote ad file may make the promotion popup do; no engine needed.

// A name the promotion cache can use as it stands: not empty, not "." or "..", at most 128
// characters, only letters, digits, '.', '_' and '-'.
bool isSafeCacheName(std::string_view name);

// The cache file name for an image link: the part after the last '/' (the whole link if it has
// none) when that is a safe name, else "promo-" + a hash of the whole link + ".png".
std::string promoImageFileName(std::string_view imageLink);

// A text from the ad server as a log line may hold it: the text itself when it is short, else
// its first kMaxLoggedChars characters and its length. A server can send megabytes.
inline constexpr std::size_t kMaxLoggedChars = 200;
std::string clippedForLog(std::string_view serverText);

// Store links go to the link opener only as http, https or market addresses.
bool isOpenableStoreLink(std::string_view link);

}  // namespace ads
