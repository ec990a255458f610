/*
 * Drives UiPointer with down, move and up calls and watches a button's press count or a joystick
 * area's state. The elements are collected anew for each down and up, so a change to the scene
 * between the two is seen. A press belongs to the pointer id that began it, and a button fires
 * only when that same pointer comes up over it. Points are canvas units on a 1280x720 screen.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/PointerArea.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/window/UiPointer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// The middle of the screen; the button covers 540 to 740 across and 320 to 400 up around it.
constexpr glm::vec2 kOnButton{640, 360};
constexpr glm::vec2 kBesideButton{100, 100};

// A canvas with one button in the middle of the screen (200x80), counting its presses.
class UiPointerTest : public ::testing::Test {
protected:
    UiPointerTest() {
        canvas_.addComponent<engine::Canvas>();
        engine::Object& o = child("Button", canvas_);
        button_ = &o.addComponent<engine::Button>();
        button_->rect.size = {200, 80};
        button_->addListener([this] { ++presses_; });
    }
    engine::Object& child(const char* name, engine::Object& parent) {
        engine::Object& o = game_->createObject(name);
        o.transform().setParent(&parent.transform(), false);
        return o;
    }
    const std::vector<window::UiItem>& items() {
        layout_.collect(*game_.engine, {1280, 720}, items_);
        return items_;
    }
    // The result is that of up, which tells whether a button was pressed; what down returns is not
    // looked at.
    bool click(glm::vec2 down, glm::vec2 up) {
        pointer_.down(0, items(), down);
        return pointer_.up(0, items(), up);
    }

    testing_support::TestEngine game_;
    engine::Object& canvas_ = game_->createObject("Canvas");
    engine::Button* button_ = nullptr;
    int presses_ = 0;
    window::UiLayout layout_;
    std::vector<window::UiItem> items_;
    window::UiPointer pointer_;
};

TEST_F(UiPointerTest, AButtonFiresWhenReleasedOverTheButtonItWentDownOn) {
    EXPECT_TRUE(click(kOnButton, kOnButton));
    EXPECT_EQ(presses_, 1);
    // Start and end must both be on the button: sliding off cancels the press, and sliding on does
    // not begin one.
    EXPECT_FALSE(click(kOnButton, kBesideButton));
    EXPECT_FALSE(click(kBesideButton, kOnButton));
    EXPECT_EQ(presses_, 1);
}

TEST_F(UiPointerTest, EachPointerKeepsItsOwnPress) {
    pointer_.down(1, items(), kOnButton);
    pointer_.down(2, items(), kBesideButton);
    // Pointer 2 went down beside the button, so coming up on it presses nothing and leaves pointer
    // 1's hold alone.
    EXPECT_FALSE(pointer_.up(2, items(), kOnButton));
    EXPECT_TRUE(pointer_.heldOnUi(1));
    EXPECT_TRUE(pointer_.up(1, items(), kOnButton));
    EXPECT_EQ(presses_, 1);
}

TEST_F(UiPointerTest, LabelsAndPicturesInsideAButtonCountAsTheButton) {
    // Both children are drawn over the button and cover the point, so the hit has to be traced
    // from the child up to its parent.
    child("Label", button_->object()).addComponent<engine::Text>().rect.size = {200, 80};
    child("Icon", button_->object()).addComponent<engine::Image>().rect.size = {60, 60};
    EXPECT_TRUE(click(kOnButton, kOnButton));
    EXPECT_EQ(presses_, 1);
}

TEST_F(UiPointerTest, APanelOverTheButtonShieldsItButATextDoesNot) {
    auto& caption = child("Caption", canvas_).addComponent<engine::Text>();
    caption.rect.size = {1280, 720};
    EXPECT_TRUE(click(kOnButton, kOnButton));

    // Added after the button under the same canvas, so it lies on top. A picture catches the
    // pointer even where no button is, which is why overUi is true beside the button.
    auto& panel = child("Pause panel", canvas_).addComponent<engine::Image>();
    panel.rect.size = {1280, 720};
    EXPECT_TRUE(window::UiPointer::overUi(items(), kBesideButton));
    EXPECT_FALSE(click(kOnButton, kOnButton));
    EXPECT_EQ(presses_, 1);

    panel.object().setActive(false);
    EXPECT_TRUE(click(kOnButton, kOnButton));
    EXPECT_EQ(presses_, 2);
}

TEST_F(UiPointerTest, ButtonsThatCannotTakeAPressAreSkipped) {
    button_->interactable = false;
    EXPECT_EQ(window::UiPointer::buttonAt(items(), kOnButton), nullptr);
    EXPECT_FALSE(click(kOnButton, kOnButton));

    button_->interactable = true;
    // The button itself can take a press again here; its canvas being off is enough to leave it
    // out of the items.
    canvas_.getComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_FALSE(click(kOnButton, kOnButton));
    EXPECT_EQ(presses_, 0);
}

TEST_F(UiPointerTest, AButtonRemovedWhileHeldIsNotPressed) {
    pointer_.down(0, items(), kOnButton);
    // The pointer went down on an object that is gone by the time it comes up, so the press must
    // end without reaching the listener.
    game_->remove(button_->object());
    game_->step();
    EXPECT_FALSE(pointer_.up(0, items(), kOnButton));
    EXPECT_EQ(presses_, 0);
}

}  // namespace

namespace {

TEST_F(UiPointerTest, APointerHeldOnTheJoystickAreaDrivesItUntilItComesUp) {
    auto& stick = child("Joystick", canvas_).addComponent<engine::PointerArea>();
    stick.rect = {{0, 0}, {0, 0}, {40, 40}, {200, 200}};  // centre at (140, 140)

    // The area reaches 100 units from its centre, so a point 50 to the right reads as 0.5.
    // Position is set by the press itself, before any move.
    EXPECT_TRUE(pointer_.down(4, items(), {190, 140}));
    EXPECT_TRUE(stick.held());
    EXPECT_EQ(stick.position(), glm::vec2(0.5f, 0.0f));
    pointer_.move(4, {140, 90});
    EXPECT_EQ(stick.position(), glm::vec2(0.0f, -0.5f));
    // 400 units out would be 4.0, which is cut to 1.
    pointer_.move(4, {540, 140});  // dragged far past the rim: full deflection, no more
    EXPECT_EQ(stick.position(), glm::vec2(1.0f, 0.0f));
    pointer_.move(5, {140, 240});  // another finger moving elsewhere changes nothing
    EXPECT_EQ(stick.position(), glm::vec2(1.0f, 0.0f));

    // False because no button was pressed, though the area is let go and returns to its centre.
    EXPECT_FALSE(pointer_.up(4, items(), {540, 140}));
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.position(), glm::vec2(0.0f));

    pointer_.down(4, items(), {100, 100});
    // Lets go of the area without an up event, and no button is pressed by it.
    pointer_.cancelAll();
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(presses_, 0);
}

}  // namespace
