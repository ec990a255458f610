/*
 * Runs coroutine sequences on an engine stepped by hand and checks when they resume, in what order
 * and when they are dropped. A sequence appends a label and the game time to its behaviour's
 * marks, and the test reads them between frames. Time moves only when a test steps the engine, so
 * frame counts translate exactly into seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TestEngine;

struct Waiter : engine::Behaviour {
    std::vector<std::pair<std::string, double>> marks;  // (label, game time)

    // The label is taken by value because the coroutine keeps its own copy across the wait; a
    // reference to the caller's temporary would dangle by the time it resumes.
    engine::Sequence waitThenMark(double seconds, std::string label) {
        co_await engine::waitSeconds(seconds);
        marks.emplace_back(label, engine().time().time());
    }
    engine::Sequence twoSteps() {
        marks.emplace_back("first", engine().time().time());
        co_await engine::nextFrame();
        marks.emplace_back("second", engine().time().time());
        co_await engine::waitSeconds(0.5);
        marks.emplace_back("third", engine().time().time());
    }
};

TEST(Sequences, TwoSecondWaitEndsInTheFirstFrameAfterTwoSecondsOfGameTime) {
    TestEngine e;
    auto& w = e->createObject("w").addComponent<Waiter>();
    w.startSequence(w.waitThenMark(2.0, "done"));
    e->runFrames(119);
    EXPECT_TRUE(w.marks.empty());
    e->step();  // frame 120 at 1/60 s reaches 2.0 s
    ASSERT_EQ(w.marks.size(), 1u);
    EXPECT_NEAR(w.marks[0].second, 2.0, 1e-9);
}

TEST(Sequences, PauseTimeScaleStretchesAWaitToAboutSixThousandSixHundredSixtySevenRealSeconds) {
    TestEngine e;
    e->time().setTimeScale(0.0003);
    auto& w = e->createObject("w").addComponent<Waiter>();
    w.startSequence(w.waitThenMark(2.0, "done"));
    // 399,600 frames are 6660 real seconds, or 6660 * 0.0003 = 1.998 game seconds, just short of
    // the wait. The loop below allows ten more real seconds and stops at the first mark.
    e->runFrames(60 * 6660);
    EXPECT_TRUE(w.marks.empty());
    for (int i = 0; i < 60 * 10 && w.marks.empty(); ++i) {
        e->step();
    }
    ASSERT_EQ(w.marks.size(), 1u);
    EXPECT_NEAR(e->time().unscaledTime(), 2.0 / 0.0003, 0.05);
}

TEST(Sequences, RunSideBySideAndStepThroughEachWaitKind) {
    TestEngine e;
    auto& w = e->createObject("w").addComponent<Waiter>();
    w.startSequence(w.waitThenMark(1.0, "one"));
    w.startSequence(w.twoSteps());
    w.startSequence(w.waitThenMark(0.25, "quarter"));
    ASSERT_EQ(w.marks.size(), 1u);  // a sequence runs at once up to its first wait
    EXPECT_EQ(w.marks[0].first, "first");
    e->runGameSeconds(1.5);
    std::vector<std::string> order;
    for (const auto& [label, t] : w.marks) {
        order.push_back(label);
    }
    // Due times in game seconds: first 0, second 1/60, quarter 0.25, third 1/60 + 0.5 = 0.517, one
    // 1.0. Start order does not decide resume order.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "quarter", "third", "one"}));
    EXPECT_EQ(e->runningSequences(), 0u);
}

TEST(Sequences, EndWhenTheirObjectIsRemoved) {
    TestEngine e;
    auto& w = e->createObject("w").addComponent<Waiter>();
    w.startSequence(w.waitThenMark(1.0, "never"));
    e->step();
    EXPECT_EQ(e->runningSequences(), 1u);
    // The removal takes the behaviour with it, so from here on the test asks the engine and leaves
    // w alone.
    e->remove(w.object());
    e->step();
    EXPECT_EQ(e->runningSequences(), 0u);
    e->runGameSeconds(2.0);  // nothing resumes on a freed behaviour
}

TEST(Sequences, WaitUntilIsCheckedEachFrameAndAnErrorEndsOnlyItsSequence) {
    TestEngine e;
    bool ready = false;
    struct Watcher : engine::Behaviour {
        bool* ready = nullptr;
        int resumed = 0;
        engine::Sequence watch() {
            co_await engine::waitUntil([this] { return *ready; });
            ++resumed;
        }
        engine::Sequence fail() {
            // Waiting a frame first makes the throw happen inside the frame loop instead of inside
            // startSequence.
            co_await engine::nextFrame();
            throw std::runtime_error("download parser broke");
        }
    };
    auto& w = e->createObject("w").addComponent<Watcher>();
    // Must be set before watch() starts, since the predicate dereferences the pointer unchecked.
    w.ready = &ready;
    w.startSequence(w.watch());
    w.startSequence(w.fail());
    e->runFrames(5);
    EXPECT_EQ(w.resumed, 0);
    EXPECT_TRUE(e->log().containsSubstring("download parser broke"));
    ready = true;
    e->step();
    EXPECT_EQ(w.resumed, 1);
}

}  // namespace
