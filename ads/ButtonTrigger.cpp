#include "ads/ButtonTrigger.hpp"

#include "platform/engine/Object.hpp"

namespace ads {

void ButtonTrigger::onEnable() {
    button_ = engine::refTo(object().getComponent<engine::Button>());
    if (button_) {
        listener_ = button_->addListener([this] { OnButtonClick(); });
    }
}

// Only the listener this behaviour added goes; what the scene wired to the button stays.
void ButtonTrigger::onDisable() {
    if (button_ && listener_) {
        button_->removeListener(*listener_);
    }
    listener_.reset();
}

}  // namespace ads
