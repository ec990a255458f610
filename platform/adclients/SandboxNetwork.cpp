/*
 * Draws the fill of each load and posts callbacks to the shared dispatcher with the delay and
 * thread of the current config. The mutex guards the config and the random generator, and is
 * released before anything is posted.
 */
#include "platform/adclients/SandboxNetwork.hpp"

#include "platform/adclients/CallbackDispatcher.hpp"

namespace adclients {

SandboxNetwork::SandboxNetwork(std::string name, NetworkConfig config,
                               CallbackDispatcher& dispatcher, std::uint64_t seed)
    : name_(std::move(name)), config_(config), random_(seed), dispatcher_(dispatcher) {}

NetworkConfig SandboxNetwork::config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void SandboxNetwork::setConfig(const NetworkConfig& config) {
    std::lock_guard lock(mutex_);
    config_ = config;
}

bool SandboxNetwork::decideFill() {
    std::lock_guard lock(mutex_);
    switch (config_.fill) {
        case FillMode::Always:
            return true;
        case FillMode::Never:
            return false;
        case FillMode::Probability:
            // At a probability of 0.25 a draw of 0.2 fills and 0.25 does not; 0.0 never fills.
            return std::uniform_real_distribution<double>(0.0, 1.0)(random_) <
                   config_.fillProbability;
    }
    return false;
}

void SandboxNetwork::deliverLoadResult(std::function<void()> callback) {
    // One copy keeps latency and thread from the same config even if setConfig runs meanwhile.
    NetworkConfig now = config();
    dispatcher_.post(now.latencySeconds, now.callbacks, std::move(callback));
}

void SandboxNetwork::deliver(std::function<void()> callback) {
    dispatcher_.post(0.0, config().callbacks, std::move(callback));
}

}  // namespace adclients
