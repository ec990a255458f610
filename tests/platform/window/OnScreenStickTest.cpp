/*
 * Plays a held on-screen stick through the chain the game uses: UiLayout lists the elements,
 * UiPointer turns presses into the state of the PointerArea, and OnScreenStick::beforeFrame copies
 * that state to the input axes and the knob. Pointer calls alone do not reach the axes, so each
 * test calls beforeFrame before it checks them. Positions are canvas units with y pointing up.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/PointerArea.hpp"
#include "platform/window/OnScreenStick.hpp"
#include "platform/window/UiLayout.hpp"
#include "platform/window/UiPointer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr glm::vec2 kCentre{150.0f, 150.0f};  // the base: 220 wide, 40 from the corner
// How far the knob's centre can go before its edge meets the base's edge: (220 - 90) / 2 = 65
// units.
constexpr float kTravel = (220.0f - 90.0f) * 0.5f;

// The level's joystick as the HUD lays it out: a base picture with the pointer area, and the knob
// picture inside it.
class OnScreenStickTest : public ::testing::Test {
protected:
    // The stick object carries picture and pointer area with the same rect, so what is seen is
    // what can be pressed. The name matters too: it is the constant that OnScreenStick publishes.
    OnScreenStickTest() {
        engine::Object& canvas = game_->createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        stick_ = &game_->createObject(window::OnScreenStick::kObjectName, &canvas);
        engine::UiRect base{{0, 0}, {0, 0}, {40, 40}, {220, 220}};
        stick_->addComponent<engine::Image>().rect = base;
        area_ = &stick_->addComponent<engine::PointerArea>();
        area_->rect = base;
        engine::Object& knob = game_->createObject("Knob", stick_);
        knob_ = &knob.addComponent<engine::Image>();
        knob_->rect.size = {90, 90};
    }
    const std::vector<window::UiItem>& items() {
        layout_.collect(*game_, {1280, 720}, items_);
        return items_;
    }
    glm::vec2 axes() {
        return {game_->input().axis("Horizontal"), game_->input().axis("Vertical")};
    }

    testing_support::TestEngine game_;
    engine::Object* stick_ = nullptr;
    engine::PointerArea* area_ = nullptr;
    engine::Image* knob_ = nullptr;
    window::UiLayout layout_;
    std::vector<window::UiItem> items_;
    window::UiPointer pointer_;
    window::OnScreenStick feed_;
};

TEST_F(OnScreenStickTest, AHeldStickIsTheAxesAndItsKnobFollowsUntilLetGo) {
    ASSERT_TRUE(pointer_.down(1, items(), kCentre)) << "the knob in the middle takes the press";
    ASSERT_TRUE(area_->held());
    // The base reaches 110 units from its centre, so 55 is half deflection and moves the knob by
    // 32.5.
    pointer_.move(1, kCentre + glm::vec2(55.0f, 0.0f));
    feed_.beforeFrame(*game_);
    EXPECT_FLOAT_EQ(axes().x, 0.5f);
    EXPECT_FLOAT_EQ(axes().y, 0.0f);
    EXPECT_FLOAT_EQ(knob_->rect.offset.x, 0.5f * kTravel);

    pointer_.move(1, kCentre + glm::vec2(0.0f, 400.0f));  // far past the rim, straight up
    feed_.beforeFrame(*game_);
    EXPECT_FLOAT_EQ(axes().x, 0.0f);
    EXPECT_FLOAT_EQ(axes().y, 1.0f);
    EXPECT_FLOAT_EQ(knob_->rect.offset.y, kTravel) << "the knob stays inside the base";

    pointer_.up(1, items(), kCentre + glm::vec2(0.0f, 400.0f));
    feed_.beforeFrame(*game_);
    EXPECT_EQ(axes(), glm::vec2(0.0f));
    EXPECT_EQ(knob_->rect.offset, glm::vec2(0.0f));
    EXPECT_FALSE(feed_.driving());
}

TEST_F(OnScreenStickTest, AStickNobodyHoldsLeavesTheAxesToTheKeyboard) {
    // With no pointer on the stick beforeFrame must not write zeros, or it would wipe out the
    // keyboard's value.
    game_->input().setAxis("Vertical", 1.0f);
    feed_.beforeFrame(*game_);
    EXPECT_FLOAT_EQ(axes().y, 1.0f);
    pointer_.down(1, items(), {900.0f, 500.0f});  // a press elsewhere on the screen
    feed_.beforeFrame(*game_);
    EXPECT_FLOAT_EQ(axes().y, 1.0f);
}

TEST_F(OnScreenStickTest, ControlsHiddenWhileHeldBringTheAxesToRest) {
    pointer_.down(1, items(), kCentre + glm::vec2(-110.0f, 0.0f));
    feed_.beforeFrame(*game_);
    EXPECT_FLOAT_EQ(axes().x, -1.0f);
    // No up event follows for this pointer, so beforeFrame itself has to put the axes back from -1
    // to 0.
    stick_->setActive(false);  // the level hides its controls on the win panel
    feed_.beforeFrame(*game_);
    EXPECT_EQ(axes(), glm::vec2(0.0f));
}

}  // namespace
