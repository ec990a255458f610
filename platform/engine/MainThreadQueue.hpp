#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from other threads (ad network callbacks, downloads, the
// analytics continuation). Drained at the start of every frame, in the order posted.
class MainThreadQueue {
public:
    void post(std::function<void()> task);
    // Runs what was posted before this call; tasks posted while draining wait for the next frame.
    // Returns the number run.
    std::size_t drain(const std::function<void(const std::function<void()>&)>& run);
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
