/*
 * Runs a test body in a forked copy of the process and turns the way that copy ended into a
 * ChildOutcome. The child hands back only pass or fail, through its exit code; death by a signal
 * is read from the wait status.
 */
#include "tests/reliability/ForkedRun.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace reliability {
namespace {
constexpr int kPassed = 0;
constexpr int kFailed = 1;
}  // namespace

ChildOutcome runInChild(const std::function<void()>& body) {
    // Output still buffered here would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return ChildOutcome::Failed;
    }
    if (child == 0) {
        body();
        const int code = ::testing::Test::HasFailure() ? kFailed : kPassed;
        std::fflush(stdout);
        std::fflush(stderr);
        // Skips the parent's atexit work (the test report, temp folders it owns).
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == kPassed ? ChildOutcome::Passed : ChildOutcome::Failed;
    }
    return ChildOutcome::Crashed;
}

}  // namespace reliability
