/*
 * Judges texts from the ad file by plain string rules: which cache names may be used, how much is
 * logged and which links may open. The functions hold no state and touch neither disk nor network.
 * promoImageFileName leans on isSafeCacheName, and its own fallback name, 26 characters long,
 * passes the same test.
 */
#include "ads/PromoSafety.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace ads {
namespace {
constexpr std::size_t kMaxNameLength = 128;

// The ranges are spelled out, so the locale has no say; path separators and the bytes of accented
// letters are refused.
bool safeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// 64-bit FNV-1a. The loop takes unsigned bytes, so values above 127 are not sign-extended before
// the xor, and the product wraps around modulo 2^64.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool isSafeCacheName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= kMaxNameLength &&
           std::all_of(name.begin(), name.end(), safeChar);
}

std::string promoImageFileName(std::string_view imageLink) {
    std::size_t slash = imageLink.rfind('/');
    // "a/b.png" gives "b.png"; "a/b.png?v=2" leaves a '?' in the last part and so takes the hashed
    // name.
    std::string_view last =
        slash == std::string_view::npos ? imageLink : imageLink.substr(slash + 1);
    if (isSafeCacheName(last)) {
        return std::string(last);
    }
    // Sixteen digits and the closing zero; %016llx pads short hashes, so the length is fixed.
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx",
                  static_cast<unsigned long long>(fnv1a(imageLink)));
    return "promo-" + std::string(hex.data()) + ".png";
}

std::string clippedForLog(std::string_view serverText) {
    if (serverText.size() <= kMaxLoggedChars) {
        return std::string(serverText);
    }
    // A text of 5000 bytes becomes its first 200, then "... (5000 bytes)".
    return std::string(serverText.substr(0, kMaxLoggedChars)) + "... (" +
           std::to_string(serverText.size()) + " bytes)";
}

bool isOpenableStoreLink(std::string_view link) {
    std::size_t colon = link.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    // Schemes are compared in lower case, so "HTTPS" passes as "https"; a scheme with nothing
    // after its two slashes is refused.
    std::string scheme;
    for (char c : link.substr(0, colon)) {
        scheme.push_back(lower(c));
    }
    std::string_view rest = link.substr(colon + 1);
    if (scheme == "market") {
        return rest.starts_with("//") && rest.size() > 2;
    }
    return (scheme == "http" || scheme == "https") && rest.starts_with("//") && rest.size() > 2;
}

}  // namespace ads
