/*
 * Delivers callbacks after a delay from one worker thread. post() queues them in pending_ and
 * run() picks the earliest, then deliver() runs it or passes it to the main-thread queue;
 * callbacks for the caller's thread skip the queue. mutex_ guards the queue and flags, wake_
 * rouses the worker and idle_ releases settle(). After stop() nothing more is accepted.
 */
#include "platform/adclients/CallbackDispatcher.hpp"

#include <algorithm>

#include "platform/engine/MainThreadQueue.hpp"

namespace adclients {

CallbackDispatcher::CallbackDispatcher(engine::MainThreadQueue& mainQueue)
    : mainQueue_(mainQueue), worker_([this](const std::stop_token& stop) { run(stop); }) {}

CallbackDispatcher::~CallbackDispatcher() {
    stop();
}

// May be called repeatedly, as the destructor does after an explicit stop(): joinable() is false
// the second time. A callback on the worker must not call it, since a thread cannot join itself.
void CallbackDispatcher::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    worker_.request_stop();
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CallbackDispatcher::post(double delaySeconds, CallbackThread where,
                              std::function<void()> callback) {
    if (where == CallbackThread::Caller) {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) {
                return;
            }
        }
        // The answer was at hand: no latency, and before the asking call returns.
        Pending now{Clock::now(), 0, where, std::move(callback)};
        // Runs with the lock released, so the callback may itself call post().
        deliver(now);
        return;
    }
    // A negative delay counts as zero, and 0.25 becomes 250 ms in the clock's own ticks.
    auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return;
        }
        pending_.push_back({Clock::now() + delay, nextOrder_++, where, std::move(callback)});
    }
    wake_.notify_all();
}

void CallbackDispatcher::settle() {
    std::unique_lock lock(mutex_);
    // running_ covers a callback that has left pending_ but not finished, and may still post more.
    // For the same reason a callback on the worker must not call settle(): it would wait for
    // itself.
    idle_.wait(lock, [this] { return stopped_ || (pending_.empty() && !running_); });
}

void CallbackDispatcher::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (pending_.empty()) {
            idle_.notify_all();
            wake_.wait(lock, stop, [this] { return !pending_.empty(); });
            continue;
        }
        // Earliest due first; among equals, the order of posting.
        auto next = std::min_element(pending_.begin(), pending_.end(), [](auto& a, auto& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > Clock::now()) {
            // Copied because the wait releases the lock, and a post() meanwhile may reallocate
            // pending_ and leave next dangling.
            auto due = next->due;
            // A callback posted meanwhile may be due sooner: look again when one arrives.
            wake_.wait_until(lock, stop, due,
                             [this, seen = nextOrder_] { return nextOrder_ != seen; });
            continue;
        }
        // Moved out and erased while still locked, for once the lock is released a post() can
        // invalidate next.
        Pending ready = std::move(*next);
        pending_.erase(next);
        running_ = true;
        lock.unlock();
        deliver(ready);
        lock.lock();
        running_ = false;
    }
    // Callbacks still queued at the stop are dropped, even those already due.
    pending_.clear();
    idle_.notify_all();
}

void CallbackDispatcher::deliver(Pending& pending) {
    if (pending.where == CallbackThread::Main) {
        mainQueue_.post(std::move(pending.callback));
        return;
    }
    // A client callback that throws must not take the callback thread down with it.
    try {
        pending.callback();
    } catch (...) {
    }
}

}  // namespace adclients
