/*
 * Checks how injected key, button and axis input reads back from frame to frame, and how a UI
 * button calls its listeners. The input test reads state before and after step(), because
 * finishing a step is what clears the down and up edges. The button tests call press() directly,
 * without running a frame, and then look at which listeners ran.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Button.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TestEngine;

TEST(Input, PressAndReleaseEdgesLastOneFrame) {
    TestEngine e;
    engine::Input& in = e->input();
    in.pressKey(engine::Key::K);
    EXPECT_TRUE(in.keyDown(engine::Key::K));
    EXPECT_TRUE(in.key(engine::Key::K));
    e->step();
    EXPECT_FALSE(in.keyDown(engine::Key::K));
    EXPECT_TRUE(in.key(engine::Key::K));
    in.releaseKey(engine::Key::K);
    EXPECT_TRUE(in.keyUp(engine::Key::K));
    EXPECT_TRUE(in.key(engine::Key::K)) << "held in the frame it was let go";
    e->step();
    EXPECT_FALSE(in.keyUp(engine::Key::K));
    EXPECT_FALSE(in.key(engine::Key::K));

    // A tap within one frame counts as pressed, held and released in that frame.
    in.pressButton("Jump");
    in.releaseButton("Jump");
    EXPECT_TRUE(in.buttonDown("Jump"));
    EXPECT_TRUE(in.button("Jump"));
    EXPECT_TRUE(in.buttonUp("Jump"));
    e->step();
    EXPECT_FALSE(in.button("Jump"));
    EXPECT_FALSE(in.buttonDown("Fire"));

    // 3.0 is past the axis limit and reads back as 1.0; an axis that was never set reads 0.0.
    in.setAxis("Horizontal", 3.0f);
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);
    EXPECT_EQ(in.axis("Vertical"), 0.0f);
}

TEST(Button, PressRunsListenersAddedByCodeUnlessNotPressable) {
    TestEngine e;
    auto& button = e->createObject("Play").addComponent<engine::Button>();
    std::vector<int> calls;
    auto first = button.addListener([&] { calls.push_back(1); });
    button.addListener([&] { calls.push_back(2); });
    EXPECT_TRUE(button.press());
    button.removeListener(first);
    button.press();
    // The first press gives 1 and 2; with the first listener removed, the second press adds only
    // another 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

    button.interactable = false;
    EXPECT_FALSE(button.press());
    button.interactable = true;
    button.object().setActive(false);
    EXPECT_FALSE(button.press());
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Button, ListenerThatRemovesItselfOrThrowsDoesNotDisturbTheOthers) {
    TestEngine e;
    auto& button = e->createObject("Reward").addComponent<engine::Button>();
    int later = 0;
    // Declared ahead of the lambda, which captures it by reference: the id is known only once
    // addListener returns.
    engine::Button::ListenerId self = 0;
    self = button.addListener([&] { button.removeListener(self); });
    button.addListener([] { throw std::runtime_error("handler failed"); });
    button.addListener([&] { ++later; });
    button.press();
    button.press();
    // The first press runs three listeners, the second only the two that are left, so the one that
    // throws logs two errors.
    EXPECT_EQ(later, 2);
    EXPECT_EQ(button.listenerCount(), 2u);
    EXPECT_EQ(e->log().countLevel(engine::LogLevel::Error), 2u);
}

}  // namespace
