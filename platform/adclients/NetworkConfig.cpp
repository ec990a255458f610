/*
 * Builds a sandbox network's behaviour from fixed presets or from settings keyed by the network's
 * name, where each absent or unrecognised entry leaves its own field at the default.
 */
#include "platform/adclients/NetworkConfig.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/Settings.hpp"

namespace adclients {
namespace {
std::string key(std::string_view network, std::string_view field) {
    // For a network called "unity" and the field "fill" this gives "ads.sandbox.unity.fill".
    return "ads.sandbox." + std::string(network) + "." + std::string(field);
}
}  // namespace

NetworkConfig NetworkConfig::always(CallbackThread where) {
    NetworkConfig config;
    config.callbacks = where;
    return config;
}

NetworkConfig NetworkConfig::never(CallbackThread where) {
    NetworkConfig config;
    config.fill = FillMode::Never;
    config.fillProbability = 0.0;
    config.callbacks = where;
    return config;
}

NetworkConfig NetworkConfig::fromSettings(const engine::Settings& settings,
                                          std::string_view network) {
    NetworkConfig config;
    const auto& raw = settings.raw();
    if (auto it = raw.find(key(network, "fill")); it != raw.end()) {
        if (it->is_number()) {
            config.fill = FillMode::Probability;
            // Out-of-range numbers are pulled in rather than rejected: 1.7 becomes 1.0 and -0.2
            // becomes 0.0.
            config.fillProbability = std::clamp(it->get<double>(), 0.0, 1.0);
        } else if (it->is_string() && it->get<std::string>() == "never") {
            // This replaces the whole config, so it has to come before the latency and thread are
            // filled in below.
            config = never();
        }
    }
    config.latencySeconds = std::max(0.0, settings.getDouble(key(network, "latencySeconds"), 0.0));
    const std::string thread = settings.getString(key(network, "callbackThread"), "worker");
    // The match is exact, so "Main" with a capital still means the worker thread.
    config.callbacks = thread == "main"     ? CallbackThread::Main
                       : thread == "caller" ? CallbackThread::Caller
                                            : CallbackThread::Worker;
    return config;
}

}  // namespace adclients
