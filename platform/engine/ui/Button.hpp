#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/ui/UiElement.hpp"

namespace engine {

// A pressable UI element. Scenes wire presses to handlers; code adds and removes listeners at run
// time (the ad buttons swap theirs as ads load and show).
class Button : public UiElement {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    // The pressable flag: a button that is not interactable ignores presses.
    bool interactable = true;

    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);
    void removeAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    // A press from the player (or the bot): every listener in the order added, if the button is
    // active, enabled and interactable. Returns whether the press was taken.
    bool press();

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
