/*
 * Copies the deflection of a held pointer area into the engine's input axes once per frame and
 * moves the knob to match. The driving flag remembers the last frame's hold, so that a release is
 * written out once.
 */
#include "platform/window/OnScreenStick.hpp"

#include "platform/engine/Object.hpp"
#include "platform/engine/ui/PointerArea.hpp"

namespace window {
namespace {

engine::UiElement* knobOf(engine::Object& stick) {
    // Children without a UiElement are passed over.
    for (engine::Transform* child : stick.transform().children()) {
        if (auto* element = child->object().getComponent<engine::UiElement>()) {
            return element;
        }
    }
    return nullptr;
}

// The knob's centre for a deflection: at full deflection its rim touches the base's rim.
void placeKnob(engine::Object& stick, const engine::PointerArea& area, glm::vec2 deflection) {
    engine::UiElement* knob = knobOf(stick);
    if (knob == nullptr) {
        return;
    }
    // A base 200 wide with a knob of 80 leaves 60 of travel each way; a knob larger than its base
    // stays centred.
    glm::vec2 travel = glm::max((area.rect.size - knob->rect.size) * 0.5f, glm::vec2(0.0f));
    knob->rect.offset = deflection * travel;
}

}  // namespace

void OnScreenStick::beforeFrame(engine::Engine& engine) {
    engine::Object* stick = engine.find(kObjectName);
    engine::PointerArea* area =
        stick != nullptr ? stick->getComponent<engine::PointerArea>() : nullptr;
    const bool held = area != nullptr && area->held() && area->isActiveAndEnabled();
    // On the first frame after release driving_ is still true, so zeros are written once; later
    // frames return here.
    if (!held && !driving_) {
        return;
    }
    driving_ = held;
    const glm::vec2 deflection = held ? area->position() : glm::vec2(0.0f);
    engine.input().setAxis("Horizontal", deflection.x);
    engine.input().setAxis("Vertical", deflection.y);
    if (area != nullptr) {
        placeKnob(*stick, *area, deflection);
    }
}

}  // namespace window
