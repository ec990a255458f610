#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace scenes::gameplay {

// Mouse look on the desktop: while the level's controls are up (the player is playing), the
// pointer is captured and hidden, so the mouse turns the camera without a button held; as soon as
// a panel takes the controls' place (pause, revive, fail, win) or the level ends, it is let go.
class PointerCapture : public engine::Behaviour {
public:
    engine::Ref<engine::Object> controls;

    void onUpdate() override;
    void onDisable() override;

private:
    void capture(bool captured);
};

}  // namespace scenes::gameplay
