#pragma once

#include <algorithm>

#include "platform/engine/Settings.hpp"
#include "platform/net/DownloadLimits.hpp"

namespace ads {

// "ads.downloadTimeoutSeconds" and "ads.maxDownloadBytes", for every download of the ad layer.
inline net::DownloadLimits downloadLimits(const engine::Settings& settings) {
    net::DownloadLimits limits;
    limits.timeoutSeconds =
        std::max(0.1, settings.getDouble("ads.downloadTimeoutSeconds", limits.timeoutSeconds));
    long long bytes =
        settings.getInt("ads.maxDownloadBytes", static_cast<long long>(limits.maxBytes));
    limits.maxBytes = static_cast<std::size_t>(std::max(1LL, bytes));
    return limits;
}

}  // namespace ads
