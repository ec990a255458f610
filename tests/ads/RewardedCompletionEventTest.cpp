/*
 * Drives an event that keeps a list of listeners, and pins down which of them run on a raise and
 * which one a removal takes. The first test compares exact call lists on one thread; the second
 * raises on one thread while four others add and remove.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/RewardedCompletionEvent.hpp"

namespace {

TEST(RewardedCompletionEventTest, ListenersRunInOrderAndRemoveTakesOnlyTheirOwn) {
    ads::RewardedCompletionEvent event;
    std::vector<std::string> calls;
    event.raise();  // no listener: nothing happens
    auto a = event.add([&] { calls.push_back("a"); });
    event.add([&] { calls.push_back("b"); });
    auto again = event.add([&] { calls.push_back("a"); });
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    event.remove(again);
    event.remove(again);
    // Neither a handle already removed nor a number never handed out here may disturb "a" and "b".
    event.remove(9999);
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    event.remove(a);
    EXPECT_EQ(event.listenerCount(), 1u);
}

// Ad callbacks raise from their threads while the game adds and removes listeners.
TEST(RewardedCompletionEventTest, ConcurrentChangesLoseNoListener) {
    ads::RewardedCompletionEvent event;
    std::atomic<int> raised = 0;
    event.add([&raised] { ++raised; });
    std::atomic<bool> stop = false;
    std::thread raiser([&] {
        while (!stop) {
            event.raise();
        }
    });
    std::vector<std::thread> changers;
    for (int t = 0; t < 4; ++t) {
        changers.emplace_back([&event] {
            for (int i = 0; i < 500; ++i) {
                event.remove(event.add([] {}));
            }
        });
    }
    for (auto& c : changers) {
        c.join();
    }
    stop = true;
    raiser.join();
    // The 2000 add and remove pairs cancel out, leaving the first listener.
    EXPECT_EQ(event.listenerCount(), 1u);
    int before = raised;
    event.raise();
    EXPECT_EQ(raised, before + 1);
}

}  // namespace
