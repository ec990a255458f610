/*
 * Checks when removed objects really go, how tasks reach the main thread, and how the loop turns
 * frame time into fixed steps. Removal is only a request: the object keeps running until the frame
 * ends, or until its delay has passed, and the tests watch this through references that empty when
 * their target goes. The loop tests count fixed steps or read the game clock around a run of
 * frames.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/platform/engine/Recorder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::Recorder;
using testing_support::TestEngine;

TEST(Removal, RequestedInsideAHandlerLetsTheRestOfTheHandlerRun) {
    TestEngine e;
    bool ranToTheEnd = false;
    bool stillFindable = false;
    struct SelfRemover : engine::Behaviour {
        bool* ranToTheEnd = nullptr;
        bool* stillFindable = nullptr;
        void onUpdate() override {
            engine().remove(object());
            *stillFindable = engine().find("me") != nullptr;
            *ranToTheEnd = true;
        }
    };
    auto& self = e->createObject("me").addComponent<SelfRemover>();
    // Both pointers must be set before the first step, since onUpdate writes through them
    // unchecked.
    self.ranToTheEnd = &ranToTheEnd;
    self.stillFindable = &stillFindable;
    // Lets the test ask whether the behaviour still exists; self itself dangles once the step has
    // removed the object.
    auto ref = engine::refTo(&self);
    e->step();
    EXPECT_TRUE(ranToTheEnd);
    EXPECT_TRUE(stillFindable);
    EXPECT_FALSE(ref);
    EXPECT_EQ(e->find("me"), nullptr);
}

TEST(Removal, RemovesChildrenWithDisableThenDestroyAndEmptiesReferences) {
    std::vector<std::string> journal;  // outlives the engine
    TestEngine e;
    engine::Object& parent = e->createObject("parent");
    engine::Object& child = e->createObject("child", &parent);
    parent.addComponent<Recorder>(journal, "p");
    child.addComponent<Recorder>(journal, "c");
    engine::Ref<engine::Object> childRef = child.ref();
    // Drops the create and enable entries, so the journal starts at the removal request.
    journal.clear();
    e->remove(parent);
    EXPECT_TRUE(childRef);  // still there until the end of the frame
    e->step();
    EXPECT_FALSE(childRef);
    // Both objects still get a full frame after the request. Then both are disabled before either
    // is destroyed, the parent ahead of the child each time.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p:start@1", "c:start@1", "p:update@1", "c:update@1",
                                        "p:late@1", "c:late@1", "p:disable@1", "c:disable@1",
                                        "p:destroy@1", "c:destroy@1"}));
    // Using an emptied reference throws instead of reaching freed memory.
    EXPECT_THROW((void)childRef->name(), engine::MissingReference);
}

TEST(Removal, AfterADelayOfGameSeconds) {
    TestEngine e;
    engine::Object& jetSki = e->createObject("JetSki");
    auto ref = jetSki.ref();
    e->remove(jetSki, 4.0);
    e->runGameSeconds(3.9);
    EXPECT_TRUE(ref);
    // Brings the total to 4.1 s, so the two checks lie on either side of the 4 s delay.
    e->runGameSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST(MainThread, TaskPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    TestEngine e;
    std::thread::id ranOn;
    std::thread worker([&] { e->mainThread().post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default-constructed id belongs to no thread: the task is posted by now, as the worker has
    // been joined, but has not run.
    EXPECT_EQ(ranOn, std::thread::id());
    e->step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Loop, FixedStepsFollowScaledTimeAndAStallIsNotReplayed) {
    TestEngine e;
    struct Counter : engine::Behaviour {
        int fixed = 0;
        void onFixedUpdate() override { ++fixed; }
    };
    auto& c = e->createObject("c").addComponent<Counter>();
    e->step();  // starts it
    c.fixed = 0;
    e->runFrames(60);  // one second: fifty steps of 0.02 s
    // One step of slack, because time left over from earlier frames decides on which side of the
    // window a step falls.
    EXPECT_NEAR(c.fixed, 50, 1);
    c.fixed = 0;
    e->runFrame(30.0);  // a 30-s stall is cut to one capped frame
    EXPECT_LE(c.fixed, e->config().maxFixedStepsPerFrame);
    EXPECT_NEAR(e->time().deltaTime(), e->config().maxFrameTime, 1e-12);
    c.fixed = 0;
    e->time().setTimeScale(0.5);
    e->runFrames(60);
    // Sixty frames at half speed are 0.5 s of game time, which makes 25 steps of 0.02 s.
    EXPECT_NEAR(c.fixed, 25, 1);
}

TEST(Loop, PausedEngineStandsStill) {
    TestEngine e;
    e->step();
    double before = e->time().time();
    e->setPaused(engine::PauseReason::WindowInactive, true);
    e->runFrames(10);
    // Exact equality is intended: a paused frame must add nothing at all to the clock.
    EXPECT_EQ(e->time().time(), before);
    e->setPaused(engine::PauseReason::WindowInactive, false);
    e->step();
    EXPECT_GT(e->time().time(), before);
}

}  // namespace
