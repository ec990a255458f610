/*
 * Turns press and release calls into held flags and one-frame edges, and gathers axis values and
 * look motion. endFrame drops the edges and the motion but keeps held flags and axis values. A
 * press and a release within one frame leave both edges set, so a quick tap still shows.
 */
#include "platform/engine/Input.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

void Input::addLook(float dx, float dy) {
    if (std::isfinite(dx) && std::isfinite(dy)) {
        lookX_ += dx;
        lookY_ += dy;
    }
}

void Input::press(State& s) {
    // A repeated press while held gives no second down edge.
    if (!s.held) {
        s.down = true;
    }
    s.held = true;
}

void Input::release(State& s) {
    if (s.held) {
        s.up = true;
    }
    s.held = false;
}

void Input::pressKey(Key key) {
    press(keys_[index(key)]);
}
void Input::releaseKey(Key key) {
    release(keys_[index(key)]);
}

void Input::pressButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        // The first press creates the entry; a release of an unknown name adds nothing.
        it = buttons_.emplace(std::string(name), State{}).first;
    }
    press(it->second);
}

void Input::releaseButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) {
        release(it->second);
    }
}

const Input::State& Input::lookup(std::string_view name) const {
    // Static, so the returned reference stays valid after the call.
    static const State kUnknown{};
    auto it = buttons_.find(name);
    return it == buttons_.end() ? kUnknown : it->second;
}

void Input::endFrame() {
    lookX_ = lookY_ = 0.0f;
    for (State& s : keys_) {
        s.down = s.up = false;
    }
    for (auto& [name, s] : buttons_) {
        s.down = s.up = false;
    }
}

void Input::reset() {
    lookX_ = lookY_ = 0.0f;
    // Held keys are dropped without an up edge.
    keys_.fill(State{});
    buttons_.clear();
    for (auto& [name, value] : axes_) {
        value = 0.0f;
    }
}

}  // namespace engine
