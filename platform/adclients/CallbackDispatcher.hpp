#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/adclients/NetworkConfig.hpp"

namespace engine {
class MainThreadQueue;
}

namespace adclients {

// The sandbox networks' callback thread. A callback is due after its delay; then it runs on this
// worker thread, or is handed to the game's main-thread queue, as its network is configured; a
// network that calls back on the caller's thread has it run inside post(), at once.
// Destruction stops the thread, joins it and drops what has not run yet.
class CallbackDispatcher {
public:
    explicit CallbackDispatcher(engine::MainThreadQueue& mainQueue);
    CallbackDispatcher(const CallbackDispatcher&) = delete;
    CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;
    ~CallbackDispatcher();

    // Stops and joins the thread; callbacks not yet run are dropped, later posts are ignored.
    void stop();

    void post(double delaySeconds, CallbackThread where, std::function<void()> callback);

    // Blocks until every callback posted so far, and every one those posted in turn, has run on
    // the worker or been handed to the main-thread queue. For tests and tools.
    void settle();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        std::uint64_t order;
        CallbackThread where;
        std::function<void()> callback;
    };

    void run(const std::stop_token& stop);
    void deliver(Pending& pending);

    engine::MainThreadQueue& mainQueue_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any idle_;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
    bool stopped_ = false;
    std::jthread worker_;  // last: joined before the queue it reads goes away
};

}  // namespace adclients
