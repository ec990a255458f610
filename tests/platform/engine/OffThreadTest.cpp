/*
 * Checks that OffThread::run passes a task's result or exception back through a future, and that
 * inFlight() counts the task only until it ends. Counts are compared with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "platform/engine/OffThread.hpp"

namespace {

TEST(OffThread, CountsWhileTheWorkRunsAndHandsBackItsResult) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    const int before = engine::OffThread::inFlight();
    auto result = engine::OffThread::run([open] {
        // Holds the work open until the checks below are done; without the gate they would race
        // with its end.
        open.wait();
        return 42;
    });
    EXPECT_EQ(engine::OffThread::inFlight(), before + 1);
    EXPECT_FALSE(engine::OffThread::ready(result));
    gate.set_value();
    EXPECT_EQ(result.get(), 42);
    EXPECT_EQ(engine::OffThread::inFlight(), before);
}

TEST(OffThread, WorkThatThrowsIsNoLongerCounted) {
    const int before = engine::OffThread::inFlight();
    auto result = engine::OffThread::run([]() -> int { throw std::runtime_error("bad bytes"); });
    EXPECT_THROW(result.get(), std::runtime_error);
    EXPECT_EQ(engine::OffThread::inFlight(), before);
}

}  // namespace
