#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace adclients {

// The handlers attached to one client event. Handlers are attached on the main thread and called
// on the client's callback thread, so the list is locked; each call runs the handlers attached at
// that moment, in the order attached. Attaching the same handler twice calls it twice, as the
// real clients' events do.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void operator()(const Args&... args) const {
        std::vector<Handler> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (const Handler& h : snapshot) {
            h(args...);
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace adclients
