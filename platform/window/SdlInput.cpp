/*
 * Turns SDL's keyboard, mouse and touch events into the engine's input state. Keys go through a
 * set of held scancodes from which the movement axes are worked out anew, while the mouse and the
 * fingers share one path under integer pointer numbers: a press is offered to the UI first and
 * becomes a camera drag if the UI does not take it. Look motion is passed on at once and also
 * summed, and the sum is written as an axis once a frame, so a frame's events should be handled
 * before beginFrame runs.
 */
#include "platform/window/SdlInput.hpp"

#include <SDL.h>

#include <optional>

namespace window {
namespace {

// Negative on purpose: fingerPointer only yields numbers from zero up, so both kinds can share
// draggingPointers_ and pointer_.
constexpr int kMousePointer = -1;

// Scancodes name a key's place on the keyboard, not its letter, so WASD keep their shape on other
// layouts. An empty result makes key() ignore the press altogether.
std::optional<engine::Key> keyOf(int scancode) {
    using engine::Key;
    switch (scancode) {
        case SDL_SCANCODE_K:
            return Key::K;
        case SDL_SCANCODE_L:
            return Key::L;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

// Keys that stand for an on-screen button of the same meaning.
const char* buttonOf(engine::Key k) {
    switch (k) {
        case engine::Key::Space:
            return "Jump";
        case engine::Key::L:
            return "Roll";
        default:
            return nullptr;
    }
}

bool movesThePlayer(engine::Key k) {
    using engine::Key;
    return k == Key::W || k == Key::A || k == Key::S || k == Key::D || k == Key::Up ||
           k == Key::Down || k == Key::Left || k == Key::Right;
}

// A finger's id as a pointer number that never meets the mouse's.
int fingerPointer(SDL_FingerID finger) {
    // Keeping the low 30 bits makes SDL's 64-bit id fit an int and never negative: id 5 stays 5,
    // and even -1 becomes 0x3fffffff.
    return static_cast<int>(finger & 0x3fffffff);
}

}  // namespace

// True means the event was of an input kind, even if nothing came of it, as with a key repeat or a
// right click.
bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated key-down events; only the first may count as a press.
            if (event.key.repeat == 0) {
                key(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a made-up mouse event, which would press everything
            // twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return true;  // touches arrive as finger events of their own
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                pointerDown(kMousePointer, {event.button.x, event.button.y});
            } else {
                pointerUp(kMousePointer, {event.button.x, event.button.y});
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointerMotion(kMousePointer, {event.motion.x, event.motion.y},
                              {event.motion.xrel, event.motion.yrel});
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are scaled to the
            // mouse's units: 0.5 across a 1280 wide screen is 640.
            glm::vec2 pixel{event.tfinger.x * static_cast<float>(screen_.x),
                            event.tfinger.y * static_cast<float>(screen_.y)};
            int pointer = fingerPointer(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                pointerDown(pointer, pixel);
            } else {
                pointerUp(pointer, pixel);
            }
            return true;
        }
        case SDL_FINGERMOTION:
            pointerMotion(fingerPointer(event.tfinger.fingerId),
                          {event.tfinger.x * static_cast<float>(screen_.x),
                           event.tfinger.y * static_cast<float>(screen_.y)},
                          {event.tfinger.dx * static_cast<float>(screen_.x),
                           event.tfinger.dy * static_cast<float>(screen_.y)});
            return true;
        default:
            return false;
    }
}

void SdlInput::beginFrame() {
    // Only frames with motion (and the one after, to bring it back to rest) write the axis, so
    // the on-screen controls may drive it too.
    if (motionX_ != 0.0f || mouseXSet_) {
        // With 30 pixels gathered the axis becomes 3.0. If the next frame has no motion,
        // mouseXSet_ is still true, so 0 is written once, and after that the axis is left alone.
        engine_.input().setAxis("Mouse X", motionX_ * kMouseXPerPixel);
        mouseXSet_ = motionX_ != 0.0f;
        motionX_ = 0.0f;
    }
    // Read before the stick's update, so that the moment it stops driving can be told from it
    // having been idle all along. The axes are otherwise only written on key events, so a key held
    // throughout would go unnoticed.
    const bool stickWasDriving = stick_.driving();
    stick_.beforeFrame(engine_);
    if (stickWasDriving && !stick_.driving()) {
        updateAxes();  // keys still held take the axes back
    }
}

void SdlInput::releaseAll() {
    std::set<int> held;
    // key() erases from heldScancodes_, which would break a loop over that same set. Emptying it
    // first also means the axes are already computed with nothing held.
    held.swap(heldScancodes_);
    for (int scancode : held) {
        key(scancode, false);
    }
    draggingPointers_.clear();
    pointer_.cancelAll();
    // Dropped before beginFrame, so that a "Mouse X" left over from the last frame goes back to 0
    // instead of taking the pending motion.
    motionX_ = 0.0f;
    beginFrame();
}

void SdlInput::key(int scancode, bool down) {
    std::optional<engine::Key> k = keyOf(scancode);
    if (!k) {
        return;
    }
    engine::Input& input = engine_.input();
    if (down) {
        // The set has to change before updateAxes reads it further down.
        heldScancodes_.insert(scancode);
        input.pressKey(*k);
    } else {
        heldScancodes_.erase(scancode);
        input.releaseKey(*k);
    }
    if (const char* button = buttonOf(*k)) {
        if (down) {
            input.pressButton(button);
        } else {
            input.releaseButton(button);
        }
    }
    if (movesThePlayer(*k)) {
        updateAxes();  // other keys leave the axes to whatever else drives them
    }
}

// Works from the whole set of held keys instead of adding and subtracting per event, so D and
// Right together give 1, letting go of one of them still gives 1, and D with Left gives 0.
void SdlInput::updateAxes() {
    auto held = [this](int a, int b) {
        return heldScancodes_.contains(a) || heldScancodes_.contains(b);
    };
    auto axis = [&](int plusA, int plusB, int minusA, int minusB) {
        return (held(plusA, plusB) ? 1.0f : 0.0f) - (held(minusA, minusB) ? 1.0f : 0.0f);
    };
    engine::Input& input = engine_.input();
    input.setAxis("Horizontal",
                  axis(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
    input.setAxis("Vertical",
                  axis(SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
}

void SdlInput::pointerDown(int pointer, glm::vec2 pixel) {
    // The items are collected afresh for each press and release, so the hit test sees the UI as it
    // is now.
    if (!pointer_.down(pointer, items(), UiLayout::toCanvas(pixel, screen_))) {
        draggingPointers_.insert(pointer);  // a press on the world turns the camera as it drags
    }
}

void SdlInput::pointerUp(int pointer, glm::vec2 pixel) {
    // Does nothing for a pointer that was pressed on the UI, as that one was never put in the set.
    draggingPointers_.erase(pointer);
    pointer_.up(pointer, items(), UiLayout::toCanvas(pixel, screen_));
}

void SdlInput::pointerMotion(int pointer, glm::vec2 pixel, glm::vec2 motion) {
    pointer_.move(pointer, UiLayout::toCanvas(pixel, screen_));
    // The captured mouse turns the view unless it is holding an on-screen control (the stick).
    const bool captured = pointer == kMousePointer &&
                          engine_.input().cursorLock() == engine::CursorLock::Locked &&
                          !pointer_.heldOnUi(pointer);
    if (captured || draggingPointers_.contains(pointer)) {
        // Several events may arrive in one frame, so motions of 3 and 4 pixels add up to 7, or 0.7
        // on the axis. The look motion gets both directions in raw pixels straight away; the
        // vertical one has no axis here.
        motionX_ += motion.x;
        engine_.input().addLook(motion.x, motion.y);
    }
}

// Refills the one shared list, so the returned reference shows the latest layout and its contents
// change with the next call.
const std::vector<UiItem>& SdlInput::items() {
    layout_.collect(engine_, UiLayout::canvasSize(screen_), items_);
    return items_;
}

}  // namespace window
