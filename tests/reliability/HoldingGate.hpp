#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace reliability {

// Lets a server handler hold its answer until the test lets it go, and lets the test wait until
// a request has come in. Holding has a cap, so a test that fails never hangs its server thread.
class HoldingGate {
public:
    // In the handler: notes the request, then waits for release() or the cap. True when
    // released, false when the cap ran out.
    bool hold(std::chrono::seconds cap) {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        return changed_.wait_for(lock, cap, [this] { return released_; });
    }

    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    // In the test: waits until a request is being held (or the cap runs out).
    bool awaitArrival(std::chrono::seconds cap) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, cap, [this] { return arrived_ > 0; });
    }

    bool released() const {
        std::lock_guard lock(mutex_);
        return released_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool released_ = false;
};

}  // namespace reliability
