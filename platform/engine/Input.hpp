#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class Key : std::uint8_t {
    K,
    L,
    R,
    Escape,
    Space,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Return,
    Count
};

enum class CursorLock { None, Locked, Confined };

// The touch-input package's state for one frame: named axes, named buttons and keys, each with
// "pressed this frame", "held" and "released this frame". The window, the on-screen controls,
// the autoplay bot and tests all feed it through the same setters; edges last one frame.
class Input {
public:
    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);

    bool keyDown(Key key) const { return keys_[index(key)].down; }
    // Held at some moment of this frame: a key let go in this frame still counts as held in it,
    // so "held and released in this frame" (the back key's rule) is reachable with a real press.
    bool key(Key key) const { return heldInFrame(keys_[index(key)]); }
    bool keyUp(Key key) const { return keys_[index(key)].up; }
    void pressKey(Key key);
    void releaseKey(Key key);

    bool buttonDown(std::string_view name) const { return lookup(name).down; }
    bool button(std::string_view name) const { return heldInFrame(lookup(name)); }
    bool buttonUp(std::string_view name) const { return lookup(name).up; }
    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);

    // Pointer motion that turns the view this frame, in screen pixels (x to the right, y down):
    // the captured mouse, or a drag over the world. An angle per pixel, not a rate, so the same
    // motion turns the view as far at any frame rate.
    float lookX() const { return lookX_; }
    float lookY() const { return lookY_; }
    void addLook(float dx, float dy);

    CursorLock cursorLock() const { return cursorLock_; }
    void setCursorLock(CursorLock lock) { cursorLock_ = lock; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // Called by the engine after each frame: this frame's presses and releases are over.
    void endFrame();
    // Everything released and zeroed (a lost focus, a scene of its own in tests).
    void reset();

private:
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static bool heldInFrame(const State& s) { return s.held || s.up; }
    const State& lookup(std::string_view name) const;
    static void press(State& s);
    static void release(State& s);

    std::array<State, static_cast<std::size_t>(Key::Count)> keys_{};
    std::map<std::string, State, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    float lookX_ = 0.0f;
    float lookY_ = 0.0f;
    CursorLock cursorLock_ = CursorLock::None;
    bool cursorVisible_ = true;
};

}  // namespace engine
