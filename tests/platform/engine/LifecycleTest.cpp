/*
 * Checks the order in which behaviour callbacks run as objects are loaded, spawned, switched and
 * updated. Most tests attach a Recorder that writes "label:event@frame" entries into a Journal,
 * drive a TestEngine through scene loads and frames, and then compare all or part of the journal
 * with the expected entries. The number after the @ is the frame count at the time of the call, so
 * it reads 0 until the first frame has run. Some tests build objects inside a scene builder, where
 * callbacks wait for the load, and others directly on the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/engine/Recorder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::Recorder;
using testing_support::TestEngine;
using Journal = std::vector<std::string>;

// Keeps only the entries of one label, for readable expectations.
Journal of(const Journal& journal, const std::string& label) {
    Journal out;
    // The colon is part of the prefix, so the label "a" picks "a:start@1" but not "a1:start@1".
    // rfind with position 0 tests only the beginning of the entry.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                 [&](const std::string& e) { return e.rfind(label + ":", 0) == 0; });
    return out;
}

// Frame 1 at 1/60 s runs no fixed step (0.0167 < 0.02); frame 2 runs one.
TEST(Lifecycle, ObjectMadeAtSceneLoadGetsCreateAndEnableAtLoadThenStartBeforeFirstUpdate) {
    Journal journal;  // outlives the engine, whose teardown still reports
    TestEngine e;
    e->registerScene("level", [&](engine::Engine& eng) {
        eng.createObject("a").addComponent<Recorder>(journal, "a");
    });
    e->loadSceneNow("level");
    EXPECT_EQ(journal, (Journal{"a:create@0", "a:enable@0"}));
    e->runFrames(2);
    EXPECT_EQ(journal, (Journal{"a:create@0", "a:enable@0", "a:start@1", "a:update@1", "a:late@1",
                                "a:fixed@2", "a:update@2", "a:late@2"}));
}

TEST(Lifecycle, ObjectMadeMidFrameStartsInTheNextFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    TestEngine e;
    struct Spawner : engine::Behaviour {
        Journal* journal = nullptr;
        void onUpdate() override {
            // The equality lets the spawn happen in one frame only; with >= a new "b" would appear
            // in each later frame and mix its entries into the same label.
            if (engine().time().frameCount() == 2) {
                engine().createObject("b").addComponent<Recorder>(*journal, "b");
            }
        }
    };
    e->registerScene("level", [&](engine::Engine& eng) {
        eng.createObject("spawner").addComponent<Spawner>().journal = &journal;
    });
    e->loadSceneNow("level");
    e->runFrames(4);
    Journal b = of(journal, "b");
    // Stops the test here if the journal is too short, since the lines below index into it.
    ASSERT_GE(b.size(), 5u);
    // Created and enabled at once inside frame 2; no update or late call in frame 2.
    EXPECT_EQ(b[0], "b:create@2");
    EXPECT_EQ(b[1], "b:enable@2");
    EXPECT_EQ(b[2], "b:start@3");
    EXPECT_EQ(std::count(b.begin(), b.end(), "b:update@2"), 0);
    EXPECT_NE(std::find(b.begin(), b.end(), "b:update@3"), b.end());
}

TEST(Lifecycle, SceneFieldsAreSetBeforeCreateRuns) {
    TestEngine e;
    struct NeedsField : engine::Behaviour {
        int configured = 0;
        // Starts at -1 so that a failure tells two cases apart: -1 means onCreate never ran, 0
        // means it ran before the field was set.
        int seenAtCreate = -1;
        void onCreate() override { seenAtCreate = configured; }
    };
    NeedsField* behaviour = nullptr;
    e->registerScene("level", [&](engine::Engine& eng) {
        behaviour = &eng.createObject("x").addComponent<NeedsField>();
        // This assignment comes after addComponent has returned, so the test passes only if
        // onCreate waits until the builder is done.
        behaviour->configured = 42;
    });
    e->loadSceneNow("level");
    EXPECT_EQ(behaviour->seenAtCreate, 42);
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivationAndDisabledBehaviourGetsNoUpdate) {
    Journal journal;  // outlives the engine, whose teardown still reports
    TestEngine e;
    Recorder* hidden = nullptr;
    Recorder* off = nullptr;
    e->registerScene("level", [&](engine::Engine& eng) {
        engine::Object& panel = eng.createObject("panel");
        hidden = &panel.addComponent<Recorder>(journal, "hidden");
        // Switched off while the builder still runs, before any callback is due, so "hidden" gets
        // not even a create. Disabling only the behaviour, as for "off" below, still lets create
        // run but holds back enable, start and the updates.
        panel.setActive(false);
        off = &eng.createObject("off").addComponent<Recorder>(journal, "off");
        off->setEnabled(false);
    });
    e->loadSceneNow("level");
    e->runFrames(2);
    EXPECT_TRUE(of(journal, "hidden").empty());
    EXPECT_EQ(of(journal, "off"), (Journal{"off:create@0"}));

    // Activation outside a frame calls create and enable at once, within setActive. The frame
    // count is still 2 from the frames run above.
    hidden->object().setActive(true);
    EXPECT_EQ(of(journal, "hidden"), (Journal{"hidden:create@2", "hidden:enable@2"}));
    hidden->object().setActive(false);
    EXPECT_EQ(of(journal, "hidden").back(), "hidden:disable@2");
    e->step();
    EXPECT_EQ(of(journal, "hidden").size(), 3u);  // no start while inactive
}

TEST(Lifecycle, DeactivatingAParentDisablesTheChildren) {
    Journal journal;  // outlives the engine, whose teardown still reports
    TestEngine e;
    engine::Object& parent = e->createObject("parent");
    engine::Object& child = e->createObject("child", &parent);
    child.addComponent<Recorder>(journal, "child");
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(journal,
              (Journal{"child:create@0", "child:enable@0", "child:disable@0", "child:enable@0"}));
}

// Every branch of a tree follows its root, depth first, however the walk nests.
TEST(Lifecycle, SwitchingARootSwitchesEveryBranchOfItsTreeOnceInOrder) {
    // Locals are destroyed in reverse order, so declaring the journal first keeps it alive while
    // the engine is torn down.
    Journal journal;
    TestEngine e;
    engine::Object& root = e->createObject("root");
    engine::Object& a = e->createObject("a", &root);
    engine::Object& b = e->createObject("b", &root);
    for (auto [parent, label] : {std::pair{&a, "a1"}, {&a, "a2"}, {&b, "b1"}}) {
        e->createObject(label, parent).addComponent<Recorder>(journal, label);
    }
    // Added after b1 already has its recorder, yet "b" is expected before "b1": the order follows
    // the tree, an object before its children, and not the order in which components were
    // attached.
    b.addComponent<Recorder>(journal, "b");
    // Drops the create and enable entries of the setup, leaving only what the two switches cause.
    journal.clear();
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(journal, (Journal{"a1:disable@0", "a2:disable@0", "b:disable@0", "b1:disable@0",
                                "a1:enable@0", "a2:enable@0", "b:enable@0", "b1:enable@0"}));
}

TEST(Lifecycle, AnErrorInOneBehaviourEndsOnlyThatCall) {
    Journal journal;  // outlives the engine
    TestEngine e;
    struct Throws : engine::Behaviour {
        void onUpdate() override { throw std::runtime_error("boom"); }
    };
    e->createObject("bad").addComponent<Throws>();
    e->createObject("good").addComponent<Recorder>(journal, "good");
    e->runFrames(2);
    // Looks at frame 2 so that the test also shows the loop went on after the first throw in frame
    // 1.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good:update@2"), 1);
    EXPECT_TRUE(e->log().containsSubstring("boom"));
}

}  // namespace
