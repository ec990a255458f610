#pragma once

#include <functional>
#include <thread>

#include "platform/analytics/DependencyStatus.hpp"

namespace analytics {

// A running dependency check. The continuation runs on the check's worker thread; the check
// joins that thread when it is waited for or destroyed, so its owner can never be gone while the
// continuation still runs.
class DependencyCheck {
public:
    using Continuation = std::function<void(DependencyStatus)>;

    DependencyCheck() = default;
    DependencyCheck(DependencyStatus result, Continuation continuation);
    DependencyCheck(DependencyCheck&&) noexcept = default;
    DependencyCheck& operator=(DependencyCheck&& other) noexcept;
    DependencyCheck(const DependencyCheck&) = delete;
    DependencyCheck& operator=(const DependencyCheck&) = delete;
    ~DependencyCheck() { wait(); }

    // Blocks until the continuation has run. Does nothing for a check that was never started.
    void wait();

private:
    std::thread worker_;
};

}  // namespace analytics
