#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace adclients {

// Lets an owner hand handlers to a client that may call them on another thread after the owner
// is gone. Wrapped handlers do nothing once the guard is destroyed, and the guard's destruction
// waits for a handler that is running at that moment.
class CallbackGuard {
public:
    CallbackGuard() = default;
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;
    ~CallbackGuard() { close(); }

    // From now on wrapped handlers do nothing; waits for one that is running.
    void close() {
        std::lock_guard lock(state_->mutex);
        state_->alive = false;
    }

    template <class... Args>
    std::function<void(Args...)> wrap(std::function<void(Args...)> handler) const {
        return [state = state_, handler = std::move(handler)](Args... args) {
            std::lock_guard lock(state->mutex);
            if (state->alive) {
                handler(args...);
            }
        };
    }

private:
    struct State {
        std::recursive_mutex mutex;
        bool alive = true;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace adclients
