#pragma once

#include <glm/glm.hpp>
#include <set>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/window/OnScreenStick.hpp"
#include "platform/window/UiLayout.hpp"
#include "platform/window/UiPointer.hpp"

union SDL_Event;

namespace window {

// Feeds the desktop's keyboard, mouse and touch into the engine's input: WASD and the arrows
// drive the axes "Horizontal" and "Vertical", a drag of the mouse or a finger outside the UI (or
// any motion while the game locks the cursor) is the look motion and drives "Mouse X", Space is
// the key and the button
// "Jump", L the key and the button "Roll", and K, R, Escape and Return are keys. Pointer presses go
// to the UI buttons, and a pointer held on the on-screen joystick drives the axes as the keys do.
class SdlInput {
public:
    // Degrees of camera turn are the camera's business: one pixel of motion is this much axis.
    static constexpr float kMouseXPerPixel = 0.1f;

    explicit SdlInput(engine::Engine& engine) : engine_(engine) {}

    // The window's size in the units SDL reports pointer positions in.
    void setScreenSize(glm::ivec2 size) { screen_ = size; }
    // Returns whether the event was input that this took.
    bool handle(const SDL_Event& event);
    // Before each engine frame: the motion gathered since the last one becomes "Mouse X", the
    // on-screen joystick's deflection the axes.
    void beginFrame();
    // The window lost the focus: nothing stays held.
    void releaseAll();

private:
    void key(int scancode, bool down);
    void updateAxes();
    void pointerDown(int pointer, glm::vec2 pixel);
    void pointerUp(int pointer, glm::vec2 pixel);
    void pointerMotion(int pointer, glm::vec2 pixel, glm::vec2 motion);
    const std::vector<UiItem>& items();

    engine::Engine& engine_;
    glm::ivec2 screen_{1280, 720};
    std::set<int> heldScancodes_;
    std::set<int> draggingPointers_;
    UiLayout layout_;
    std::vector<UiItem> items_;
    UiPointer pointer_;
    OnScreenStick stick_;
    float motionX_ = 0.0f;
    bool mouseXSet_ = false;
};

}  // namespace window
