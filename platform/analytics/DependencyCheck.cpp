/*
 * Runs a continuation with an already known result on a thread that the object owns and joins.
 */
#include "platform/analytics/DependencyCheck.hpp"

namespace analytics {

DependencyCheck::DependencyCheck(DependencyStatus result, Continuation continuation)
    : worker_([result, continuation = std::move(continuation)] {
          if (continuation) {
              continuation(result);
          }
      }) {}

DependencyCheck& DependencyCheck::operator=(DependencyCheck&& other) noexcept {
    if (this != &other) {
        // Assigning over a std::thread that is still joinable would terminate the program.
        wait();
        worker_ = std::move(other.worker_);
    }
    return *this;
}

void DependencyCheck::wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

}  // namespace analytics
