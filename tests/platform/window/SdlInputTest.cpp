/*
 * Feeds hand-made SDL events to SdlInput and reads the outcome from the engine's Input, or from a
 * button's listener. Keys and presses take effect as handle receives them, while mouse motion is
 * gathered and reaches the Mouse X axis in beginFrame. Input::endFrame then ends the one-frame
 * states such as buttonDown and keyUp. Tests that span frames must keep that order: beginFrame,
 * checks, endFrame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/window/SdlInput.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// SDL events built by hand: the mapping needs no display.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    // SDL_Event is a union, so it is zeroed first; fields that are not set here then read as 0 and
    // not as leftovers.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// The which field names the mouse: 0 stands for an ordinary one, and SDL_TOUCH_MOUSEID marks an
// event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Mind the order of the arguments: the mouse id sits between dx and dy, so vertical motion needs
// the id spelled out.
SDL_Event mouseMotion(int dx, Uint32 which = 0, int dy = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void press(SDL_Scancode code) { input_.handle(keyEvent(SDL_KEYDOWN, code)); }
    void release(SDL_Scancode code) { input_.handle(keyEvent(SDL_KEYUP, code)); }
    engine::Input& in() { return game_->input(); }

    // The engine is declared before input_ because input_ is built on it and must be destroyed
    // before it.
    testing_support::TestEngine game_;
    window::SdlInput input_{*game_.engine};
};

struct AxisCase {
    std::vector<SDL_Scancode> held;
    float horizontal;
    float vertical;
};

TEST_F(SdlInputTest, MovementKeysDriveTheAxes) {
    const AxisCase cases[] = {
        {{SDL_SCANCODE_W}, 0, 1},
        {{SDL_SCANCODE_UP}, 0, 1},
        {{SDL_SCANCODE_S, SDL_SCANCODE_D}, 1, -1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN}, -1, -1},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},      // opposite keys cancel
        {{SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, -1, 0},  // two keys for one way count once
    };
    for (const AxisCase& c : cases) {
        for (SDL_Scancode k : c.held) {
            press(k);
        }
        EXPECT_EQ(in().axis("Horizontal"), c.horizontal);
        EXPECT_EQ(in().axis("Vertical"), c.vertical);
        // Letting go of the whole set brings both axes back to 0, so no key leaks into the next
        // case.
        for (SDL_Scancode k : c.held) {
            release(k);
        }
        EXPECT_EQ(in().axis("Horizontal"), 0.0f);
        EXPECT_EQ(in().axis("Vertical"), 0.0f);
    }
}

TEST_F(SdlInputTest, OtherKeysLeaveTheAxesToTheOnScreenJoystick) {
    // Stands for a value the joystick has set. If K made the keyboard recompute the axes, 0.4
    // would turn into 0.
    in().setAxis("Horizontal", 0.4f);
    press(SDL_SCANCODE_K);
    release(SDL_SCANCODE_K);
    EXPECT_EQ(in().axis("Horizontal"), 0.4f);
}

TEST_F(SdlInputTest, SpaceIsTheJumpButtonAndTheGameKeysArriveAsKeys) {
    press(SDL_SCANCODE_SPACE);
    press(SDL_SCANCODE_R);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(in().buttonDown("Jump"));
    EXPECT_TRUE(in().keyDown(engine::Key::Space));
    EXPECT_TRUE(in().keyDown(engine::Key::R));
    EXPECT_TRUE(in().key(engine::Key::Escape));
    // Ends the frame of the first press. Without this, buttonDown would still be true from that
    // press and the repeat could not be told apart.
    in().endFrame();
    // The keyboard's auto-repeat is not a new press.
    input_.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1));
    EXPECT_FALSE(in().buttonDown("Jump"));
    release(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(in().buttonUp("Jump"));
    EXPECT_TRUE(in().key(engine::Key::Space)) << "held in the frame it was let go";
    in().endFrame();
    EXPECT_FALSE(in().key(engine::Key::Space));
    EXPECT_FALSE(in().button("Jump"));
}

TEST_F(SdlInputTest, LIsTheRollButton) {
    press(SDL_SCANCODE_L);
    EXPECT_TRUE(in().buttonDown("Roll"));
    EXPECT_TRUE(in().keyDown(engine::Key::L));
    in().endFrame();
    release(SDL_SCANCODE_L);
    EXPECT_TRUE(in().buttonUp("Roll"));
    in().endFrame();
    EXPECT_FALSE(in().button("Roll"));
}

TEST_F(SdlInputTest, LettingGoOfEverythingReleasesHeldKeys) {
    press(SDL_SCANCODE_W);
    press(SDL_SCANCODE_SPACE);
    // Acts like a key-up for each held key, so the game sees buttonUp and keyUp for one frame and
    // no key stays stuck down.
    input_.releaseAll();
    EXPECT_EQ(in().axis("Vertical"), 0.0f);
    EXPECT_TRUE(in().buttonUp("Jump"));
    EXPECT_TRUE(in().keyUp(engine::Key::W));
    in().endFrame();
    EXPECT_FALSE(in().button("Jump"));
    EXPECT_FALSE(in().key(engine::Key::W));
}

TEST_F(SdlInputTest, DraggingOverTheWorldTurnsTheCameraButMotionAloneDoesNot) {
    // No button is down and the cursor is free, so these 30 pixels are thrown away and not saved
    // for a later drag.
    input_.handle(mouseMotion(30));
    input_.beginFrame();
    EXPECT_EQ(in().axis("Mouse X"), 0.0f);
    EXPECT_EQ(in().lookX(), 0.0f);

    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    // The motions of one frame add up: 4 - 1 = 3 across and 2 + 5 = 7 down.
    input_.handle(mouseMotion(4, 0, 2));
    input_.handle(mouseMotion(-1, 0, 5));
    input_.beginFrame();
    EXPECT_FLOAT_EQ(in().axis("Mouse X"), 3 * window::SdlInput::kMouseXPerPixel);
    EXPECT_FLOAT_EQ(in().lookX(), 3.0f);
    EXPECT_FLOAT_EQ(in().lookY(), 7.0f);
    in().endFrame();
    EXPECT_EQ(in().lookX(), 0.0f) << "each frame turns by its own motion";
    input_.beginFrame();  // no motion this frame: back at rest
    EXPECT_EQ(in().axis("Mouse X"), 0.0f);

    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    // The drag button is up by now, so it is the lock alone that lets the motion through.
    in().setCursorLock(engine::CursorLock::Locked);
    input_.handle(mouseMotion(-5, 0, -2));
    input_.beginFrame();
    EXPECT_FLOAT_EQ(in().axis("Mouse X"), -5 * window::SdlInput::kMouseXPerPixel);
    EXPECT_FLOAT_EQ(in().lookX(), -5.0f) << "the captured mouse turns the view, no button held";
    EXPECT_FLOAT_EQ(in().lookY(), -2.0f);
}

TEST_F(SdlInputTest, PressesGoToTheButtonOnceWhetherByMouseOrFinger) {
    engine::Object& canvas = game_->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::Object& o = game_->createObject("Button");
    o.transform().setParent(&canvas.transform(), false);
    auto& button = o.addComponent<engine::Button>();
    int presses = 0;
    button.addListener([&presses] { ++presses; });

    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, 640, 360));
    EXPECT_EQ(presses, 1);

    // A tap arrives as finger events and again as mouse events marked as touch: one press.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, so 0.5 and 0.5 mean its middle, which
    // the button covers.
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    input_.handle(finger);
    // Must be passed over because the finger has already pressed; counting both would make presses
    // 3 and not 2.
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
    finger.type = SDL_FINGERUP;
    input_.handle(finger);
    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(presses, 2);

    // A press that began on the button does not turn the camera as it drags.
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
    input_.handle(mouseMotion(20));
    input_.beginFrame();
    EXPECT_EQ(in().axis("Mouse X"), 0.0f);
    // Nor while the pointer is captured: the button it holds keeps it.
    in().setCursorLock(engine::CursorLock::Locked);
    // The mouse button pressed before the lock is still down on the UI, and that hold wins over
    // the captured cursor.
    input_.handle(mouseMotion(20));
    EXPECT_EQ(in().lookX(), 0.0f);
}

}  // namespace
