#pragma once

#include "platform/engine/ui/UiElement.hpp"

namespace scenes {

// Lines its children up side by side, centred on its own rectangle, like a row of level buttons.
// The children are made at run time (the level buttons come from a template), so the row places
// them whenever their number changes.
class UiRowLayout : public engine::UiElement {
public:
    float spacing = 100.0f;  // centre to centre, in reference pixels

    void onLateUpdate() override;

private:
    std::size_t placed_ = 0;
};

}  // namespace scenes
