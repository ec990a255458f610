#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "platform/adclients/NetworkConfig.hpp"

namespace adclients {

class CallbackDispatcher;

// One sandbox ad network: decides whether a load finds an ad and delivers the network's
// callbacks after its latency on its configured thread. Safe to use from any thread.
class SandboxNetwork {
public:
    SandboxNetwork(std::string name, NetworkConfig config, CallbackDispatcher& dispatcher,
                   std::uint64_t seed);

    const std::string& name() const { return name_; }
    NetworkConfig config() const;
    void setConfig(const NetworkConfig& config);

    // Draws the answer to one load request.
    bool decideFill();
    // The answer to a load, after the network's latency.
    void deliverLoadResult(std::function<void()> callback);
    // Show, close and reward callbacks: at once, on the network's callback thread.
    void deliver(std::function<void()> callback);

private:
    std::string name_;
    mutable std::mutex mutex_;
    NetworkConfig config_;
    std::mt19937_64 random_;
    CallbackDispatcher& dispatcher_;
};

}  // namespace adclients
