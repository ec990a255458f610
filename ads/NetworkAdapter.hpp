#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "ads/AdapterContext.hpp"
#include "platform/adclients/CallbackGuard.hpp"

namespace ads {

// Common ground of the network adapters: they reach the sequencer's single instance for its
// test-mode switch and to raise the rewarded-completion event, and hand guarded handlers to
// their clients, whose callbacks may come on other threads.
class NetworkAdapter {
public:
    explicit NetworkAdapter(AdapterContext context) : context_(std::move(context)) {}
    NetworkAdapter(const NetworkAdapter&) = delete;
    NetworkAdapter& operator=(const NetworkAdapter&) = delete;
    virtual ~NetworkAdapter() = default;

    // After this no client callback reaches the adapter; waits for one that is running.
    void stopCallbacks() { guard_.close(); }

protected:
    // The sequencer instance's Test_Ads; false while there is none.
    static bool testAds();
    // onRewardedVideoAdCompleted() on the sequencer instance, if there is one.
    static void raiseCompletion();

    template <class... Args>
    std::function<void(Args...)> guarded(
        std::type_identity_t<std::function<void(Args...)>> handler) const {
        return guard_.wrap(std::move(handler));
    }
    std::function<void()> guarded(std::function<void()> handler) const {
        return guard_.wrap(std::move(handler));
    }

    AdapterContext context_;

private:
    adclients::CallbackGuard guard_;
};

}  // namespace ads
