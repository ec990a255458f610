#pragma once

#include <cstdint>
#include <mutex>
#include <utility>

namespace adclients {

// Whether an ad object holds a loaded ad. Loads overlap: only the answer to the latest one
// counts, and showing the ad uses it up.
class LoadState {
public:
    // Starts a load; returns its ticket.
    std::uint64_t begin() {
        std::lock_guard lock(mutex_);
        loaded_ = false;
        return ++latest_;
    }
    // Records the answer; false when a later load has been asked for since.
    bool finish(std::uint64_t ticket, bool filled) {
        std::lock_guard lock(mutex_);
        if (ticket != latest_) {
            return false;
        }
        loaded_ = filled;
        return true;
    }
    bool loaded() const {
        std::lock_guard lock(mutex_);
        return loaded_;
    }
    // True, and no longer loaded, when there was an ad to show.
    bool consume() {
        std::lock_guard lock(mutex_);
        return std::exchange(loaded_, false);
    }

private:
    mutable std::mutex mutex_;
    std::uint64_t latest_ = 0;
    bool loaded_ = false;
};

}  // namespace adclients
