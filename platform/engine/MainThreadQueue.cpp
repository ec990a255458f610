/*
 * Collects tasks under a lock and runs them in batches on the thread that calls drain.
 */
#include "platform/engine/MainThreadQueue.hpp"

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain(const std::function<void(const std::function<void()>&)>& run) {
    {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) {
            return 0;
        }
        // Swapping empties queued_ under the lock; the tasks then run without it, so one can call
        // post without deadlock.
        running_.swap(queued_);
    }
    for (const auto& task : running_) {
        run(task);
    }
    std::size_t count = running_.size();
    running_.clear();  // keeps its capacity for the next frame
    return count;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

}  // namespace engine
