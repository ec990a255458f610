#pragma once

#include <optional>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/ui/Button.hpp"

namespace ads {

// A behaviour on a UI button that listens to the button's presses while it is enabled.
class ButtonTrigger : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    virtual void OnButtonClick() = 0;

private:
    engine::Ref<engine::Button> button_;
    std::optional<engine::Button::ListenerId> listener_;
};

}  // namespace ads
