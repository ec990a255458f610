#pragma once

#include <algorithm>
#include <cstdint>

namespace window {

// How long the loop's frames took to make (update, draw and present), for `play --stats`.
class FrameStats {
public:
    void add(double seconds) {
        ++count_;
        total_ += seconds;
        worst_ = std::max(worst_, seconds);
    }
    std::uint64_t count() const { return count_; }
    double meanSeconds() const { return count_ == 0 ? 0.0 : total_ / static_cast<double>(count_); }
    double worstSeconds() const { return worst_; }

private:
    std::uint64_t count_ = 0;
    double total_ = 0.0;
    double worst_ = 0.0;
};

}  // namespace window
