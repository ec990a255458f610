/*
 * Spreads the children evenly around the row's centre whenever their count changes; swapping one
 * child for another at the same count does not place them again.
 */
#include "scenes/UiRowLayout.hpp"

#include "platform/engine/Object.hpp"

namespace scenes {

void UiRowLayout::onLateUpdate() {
    const auto& children = transform().children();
    if (children.size() == placed_) {
        return;
    }
    placed_ = children.size();
    // Four children 100 apart start at -150 and end at 150. A child that is no UiElement still
    // takes up its slot.
    const float first = -0.5f * spacing * static_cast<float>(placed_ - 1);
    for (std::size_t i = 0; i < placed_; ++i) {
        if (auto* element = children[i]->object().getComponent<engine::UiElement>()) {
            element->rect.anchor = {0.5f, 0.5f};
            element->rect.offset = {first + spacing * static_cast<float>(i), 0.0f};
        }
    }
}

}  // namespace scenes
