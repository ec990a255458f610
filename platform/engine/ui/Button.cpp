#include "platform/engine/ui/Button.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"

namespace engine {

Button::ListenerId Button::addListener(Listener listener) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Button::removeAllListeners() {
    listeners_.clear();
}

bool Button::press() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    // A listener may add or remove listeners (or remove this button's object): run the list as it
    // stood at the press. Each listener is its own handler, so one that fails stops only itself.
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
        engine().guarded("button " + object().name(), e.listener);
    }
    return true;
}

}  // namespace engine
