/*
 * Turns engine settings into the limits for downloads, ad-file parsing, promotion images and the
 * promotion cache. Each reader passes a default-constructed limit or a class constant as the
 * fallback and then clamps the result from below, so a zero or negative setting does not reach the
 * code that applies the limit.
 */
#pragma once

#include <algorithm>

#include "ads/AdFilePlan.hpp"
#include "ads/PngCodec.hpp"
#include "ads/PromoCache.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/DownloadLimits.hpp"

namespace ads {

namespace detail {
// The clamp happens while the number is still signed: a setting of -5 becomes 1, whereas casting
// it first would wrap to a huge size and in effect lift the limit.
inline std::size_t atLeastOne(const engine::Settings& settings, const char* key,
                              std::size_t fallback) {
    long long value = settings.getInt(key, static_cast<long long>(fallback));
    return static_cast<std::size_t>(std::max(1LL, value));
}
}  // namespace detail

// "ads.downloadTimeoutSeconds" and "ads.maxDownloadBytes", for every download of the ad layer.
inline net::DownloadLimits downloadLimits(const engine::Settings& settings) {
    net::DownloadLimits limits;
    // The floor is a tenth of a second, so a setting of 0 or -3 gives 0.1.
    limits.timeoutSeconds =
        std::max(0.1, settings.getDouble("ads.downloadTimeoutSeconds", limits.timeoutSeconds));
    limits.maxBytes = detail::atLeastOne(settings, "ads.maxDownloadBytes", limits.maxBytes);
    return limits;
}

// "ads.maxIdsElements", "ads.maxListEntries" and "ads.maxAttributeBytes"; each at least 1.
inline AdFileLimits adFileLimits(const engine::Settings& settings) {
    const AdFileLimits defaults;
    AdFileLimits limits;
    limits.maxIdsElements =
        detail::atLeastOne(settings, "ads.maxIdsElements", defaults.maxIdsElements);
    limits.maxListEntries =
        detail::atLeastOne(settings, "ads.maxListEntries", defaults.maxListEntries);
    limits.maxAttributeBytes =
        detail::atLeastOne(settings, "ads.maxAttributeBytes", defaults.maxAttributeBytes);
    return limits;
}

// "ads.maxImageSide": the largest promotion image taken, in pixels a side.
inline int maxImageSide(const engine::Settings& settings) {
    return static_cast<int>(detail::atLeastOne(settings, "ads.maxImageSide", PngCodec::kMaxSide));
}

// "ads.promoCacheMaxFiles" and "ads.promoCacheMaxBytes".
inline PromoCache::Limits promoCacheLimits(const engine::Settings& settings) {
    PromoCache::Limits limits;
    limits.maxFiles = detail::atLeastOne(settings, "ads.promoCacheMaxFiles", limits.maxFiles);
    limits.maxBytes = detail::atLeastOne(settings, "ads.promoCacheMaxBytes", limits.maxBytes);
    return limits;
}

}  // namespace ads
