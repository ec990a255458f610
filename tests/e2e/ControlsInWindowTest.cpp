/*
 * Sends synthetic key and mouse events through SDL's queue into the running window and checks what
 * the level, the predator and the camera do with them. Each test starts a level or loads a menu
 * first, pushes events, then runs frames, because a pushed event has no effect until the loop
 * takes it from the queue. A snapshot of the pause-related state lets a test show both that a key
 * changed it and that a key left it alone. Waits are counted in frames, with 60 frames to a second
 * of game time at normal speed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerAttack.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/motor/CharacterMotor.hpp"
#include "platform/motor/FollowCamera.hpp"
#include "scenes/MainMenuScene.hpp"
#include "tests/e2e/GameWindow.hpp"

namespace {

using e2e::GameWindow;
using levelplay::GamePlayz;
using levelplay::isActive;

// The predator's part of that kind; a missing one fails the test with an exception.
template <class T>
T& partOf(engine::Object& object) {
    T* found = object.getComponent<T>();
    // An exception is used because gtest's ASSERT macros return without a value and so cannot
    // stand in a function that returns a reference.
    if (found == nullptr) {
        throw std::logic_error(object.name() + " lacks a part the test needs");
    }
    return *found;
}

// The desktop's keys in the game's own window: real key events through SDL's queue and the loop.
class ControlsInWindowTest : public e2e::WindowedGameTest {
protected:
    // A key pressed and let go as a player taps it: down in one pass of the loop, up in the next.
    void tap(SDL_Scancode key) {
        push(SDL_KEYDOWN, key);
        // The frame between the two events gives the loop a pass in which the key is held.
        window_->frames(1);
        push(SDL_KEYUP, key);
        window_->frames(1);
    }

    static void push(Uint32 type, SDL_Scancode key) {
        // Zeroed first, so the fields not set below have known values. SDL copies the event into
        // its queue, so a local one is enough.
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }

    // Usable only once a level is running, since the instance is dereferenced directly; predator()
    // also needs at least one player in the list.
    GamePlayz& level() { return *GamePlayz::ins; }
    engine::Object& predator() { return *level().players.front(); }

    // What a pause or a resume would change: the time scale, the predator's tag, the controls.
    struct LevelState {
        double timeScale;
        std::string tag;
        bool controls;
        bool pausePanel;
        // Compares the fields exactly, the time scale included. That works because the expected
        // values are the very constants the game sets, not results of arithmetic.
        bool operator==(const LevelState&) const = default;
    };
    LevelState state() {
        return {game().time().timeScale(), predator().tag(), isActive(level().mobileInput),
                isActive(level().WinPause)};
    }
};

TEST_F(ControlsInWindowTest, EscapePausesAndFreezesTheLevelAndEscapeAgainResumes) {
    startLevel(2);
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(isActive(level().WinPause));
    EXPECT_EQ(state(), (LevelState{GamePlayz::kPauseTimeScale, "Untagged", false, true}));
    // Taken after the tap, so the frames in which the pause took hold do not count. The 60 frames
    // that follow would add 1.0 at normal speed, so staying below 0.001 needs a time scale under a
    // thousandth.
    const double frozenAt = game().time().time();
    window_->frames(60);
    EXPECT_LT(game().time().time() - frozenAt, 0.001) << "a second of play is next to no game time";
    GameWindow::keep(window_->capture(), "e2e-escape-pause.png");

    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(state(), (LevelState{1.0, "Player", true, false}));
    const double resumedAt = game().time().time();
    window_->frames(60);
    EXPECT_NEAR(game().time().time() - resumedAt, 1.0, 0.01);
}

TEST_F(ControlsInWindowTest, PauseCannotBePressedOverTheReviveAndFailPanels) {
    startLevel(2);
    // Remembered while the button is still on screen: once a panel hides it, it has no box, and
    // the test has to press the bare spot.
    const std::optional<e2e::PixelBox> pause = window_->boxOf("PauseBtn");
    ASSERT_TRUE(pause.has_value());
    // Tries both ways to pause, the mouse on the old spot and the Escape key, with frames after
    // each for the effect to show.
    auto pressWherePauseWas = [&] {
        GameWindow::mouseDown(pause->centre());
        GameWindow::mouseUp(pause->centre());
        window_->frames(1);
        tap(SDL_SCANCODE_ESCAPE);
        window_->frames(2);
    };

    partOf<levelplay::PlayerHealth>(predator()).DamagePlayer(200.0f);
    window_->frames(2);
    ASSERT_TRUE(isActive(level().RevivePanel));
    EXPECT_FALSE(window_->boxOf("PauseBtn").has_value());
    const LevelState dead = state();
    // The revive panel leaves the time scale at 1.0, so a pause slipping through would show in the
    // scale as well as in the panel.
    EXPECT_EQ(dead, (LevelState{1.0, "Untagged", false, false}));
    pressWherePauseWas();
    EXPECT_EQ(state(), dead);
    EXPECT_TRUE(isActive(level().RevivePanel));
    GameWindow::keep(window_->capture(), "e2e-revive-no-pause.png");

    ASSERT_TRUE(window_->click("ReviveDecline"));
    ASSERT_TRUE(isActive(level().WinFailed));
    // 150 frames are 2.5 s, which leaves half a second beyond the delay.
    window_->frames(150);  // the fail panel's freeze comes 2 s later
    const LevelState failed = state();
    EXPECT_EQ(failed, (LevelState{GamePlayz::kPauseTimeScale, "Untagged", false, false}));
    // The level is already frozen with the same time scale a pause uses, so here it is the pause
    // panel's flag that would give a pause away.
    pressWherePauseWas();
    EXPECT_EQ(state(), failed);
    EXPECT_TRUE(isActive(level().WinFailed));
}

TEST_F(ControlsInWindowTest, KAttacksOnlyOnTheLevelsThatShowTheAttackButton) {
    // Level 1 has no attack button and level 3 has one, so the same key press is checked for both
    // outcomes.
    for (int number : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(number));
        startLevel(number);
        const bool attackLevel = number == 3;
        EXPECT_EQ(window_->boxOf("AttackBtn").has_value(), attackLevel);
        tap(SDL_SCANCODE_K);
        // 40 frames are about 0.67 s, long enough for the projectile to appear and, on level 1,
        // for its absence to mean something.
        window_->frames(40);  // the projectile leaves 0.4 s into the attack
        EXPECT_EQ(game().find("AttackProjectile") != nullptr, attackLevel);
        EXPECT_EQ(partOf<levelplay::PlayerAttack>(predator()).calculatedHit, attackLevel);
    }
}

TEST_F(ControlsInWindowTest, TheRollKeyRollsAndPlaysTheRollOnAnAttackLevel) {
    startLevel(3);
    EXPECT_TRUE(window_->boxOf("RollBtn").has_value()) << "the roll button is on screen";
    auto& motor = partOf<motor::CharacterMotor>(predator());
    auto& animator = partOf<engine::Animator>(predator());
    window_->frames(30);  // on the ground
    // Both starting conditions are required, so that the checks after the key press cannot pass on
    // a roll already under way.
    ASSERT_TRUE(motor.grounded());
    ASSERT_NE(animator.currentState(), motor.rollState);
    // Pushed by hand instead of with tap(), which would run a second frame for the release before
    // the roll could be checked.
    push(SDL_KEYDOWN, SDL_SCANCODE_L);
    window_->frames(1);
    EXPECT_TRUE(motor.rolling());
    EXPECT_EQ(animator.currentState(), motor.rollState);
    push(SDL_KEYUP, SDL_SCANCODE_L);
    window_->frames(1);

    startLevel(1);
    EXPECT_FALSE(window_->boxOf("RollBtn").has_value()) << "no roll button where nothing attacks";
}

TEST_F(ControlsInWindowTest, TheCapturedMouseTurnsTheCameraUntilTheLevelIsPaused) {
    startLevel(2);
    auto* camera = game().findObjectOfType<motor::FollowCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(window_->session().loop().pointerCaptured());
    EXPECT_FALSE(game().input().cursorVisible());
    auto moveMouse = [this](int dx, int dy) {
        // The position stays at 640, 360 in each event and only the relative motion differs, so a
        // turn of the camera must come from xrel and yrel.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 640;
        e.motion.y = 360;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
        window_->frames(1);
    };

    const float yaw = camera->yaw();
    const float pitch = camera->pitch();
    moveMouse(100, 20);  // no button held
    // The expected turn is computed from the camera's own settings, so tuning the sensitivity does
    // not break the test: 100 pixels across give 100 times this value in yaw.
    const float perPixel = camera->degreesPerPixel * camera->sensitivity;
    EXPECT_NEAR(camera->yaw() - yaw, 100.0f * perPixel, 1e-3f);
    EXPECT_NEAR(camera->pitch() - pitch, 20.0f * perPixel, 1e-3f);
    window_->frames(60);  // the camera eases round to its new place
    GameWindow::keep(window_->capture(), "e2e-mouse-look.png");

    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(isActive(level().WinPause));
    EXPECT_FALSE(window_->session().loop().pointerCaptured()) << "the pause panel needs it";
    EXPECT_TRUE(game().input().cursorVisible());
    // Read after the pause has taken hold. The comparison is exact because the motion must be
    // ignored, not merely slowed down.
    const float pausedYaw = camera->yaw();
    moveMouse(100, 0);
    EXPECT_EQ(camera->yaw(), pausedYaw);

    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(window_->session().loop().pointerCaptured());
}

TEST_F(ControlsInWindowTest, EscapeOnTheMenusPressesTheirWayBack) {
    game().loadSceneNow("InAPp");
    // Gives the new scene a few frames to settle before the key arrives; the later scenes get the
    // same.
    window_->frames(3);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game().activeSceneName(), "mainmenu1") << "the shop's home button";

    game().loadSceneNow("LevelSelect");
    window_->frames(3);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game().activeSceneName(), "InAPp") << "the level grid's back button";

    game().loadSceneNow("mainmenu1");
    window_->frames(3);
    // The window must be absent beforehand, or finding it after the key would prove nothing.
    EXPECT_EQ(game().find(scenes::mainmenu::kExitWindow), nullptr);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_NE(game().find(scenes::mainmenu::kExitWindow), nullptr) << "the menu's exit window";
}

}  // namespace
