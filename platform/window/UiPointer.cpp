/*
 * Follows each pointer from press to release over the laid-out UI items. down() records the button
 * and area under the press in a Hold, move() feeds the area, and up() ends the hold and may press
 * the button. The items must be in UiLayout's back-to-front order, in the same canvas units as the
 * points.
 */
#include "platform/window/UiPointer.hpp"

#include <algorithm>

#include "platform/engine/Object.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Text.hpp"

namespace window {
namespace {

// Climbs from the element to the nearest button. A canvas ends the search, but only after its own
// object has been checked, so a button outside a nested canvas is not found from within.
engine::Button* owningButton(engine::UiElement& element) {
    for (engine::Transform* t = &element.object().transform(); t != nullptr; t = t->parent()) {
        if (auto* button = t->object().getComponent<engine::Button>()) {
            return button;
        }
        if (t->object().getComponent<engine::Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

// The area a press belongs to: the element's own, or one on an object above it (the knob inside
// the joystick's base), with the box it was laid out in.
const UiItem* owningArea(const std::vector<UiItem>& items, const engine::UiElement& element) {
    for (const engine::Transform* t = &element.object().transform(); t != nullptr;
         t = t->parent()) {
        if (auto* area = t->object().getComponent<engine::PointerArea>()) {
            // The nearest area decides: if it was not laid out, being disabled for instance, the
            // result is null and no area higher up is tried.
            auto it = std::ranges::find(items, area, &UiItem::element);
            return it != items.end() ? &*it : nullptr;
        }
        if (t->object().getComponent<engine::Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

const UiItem* UiPointer::topmostCatching(const std::vector<UiItem>& items, glm::vec2 point) {
    // Items run back to front, so the first hit from the end is the topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (dynamic_cast<engine::Text*>(it->element) == nullptr && it->box.contains(point)) {
            return &*it;
        }
    }
    return nullptr;
}

engine::Button* UiPointer::buttonAt(const std::vector<UiItem>& items, glm::vec2 point) {
    const UiItem* top = topmostCatching(items, point);
    if (top == nullptr) {
        return nullptr;
    }
    engine::Button* button = owningButton(*top->element);
    // A button that takes no presses gives null; the search does not go on to a button beneath it.
    return button != nullptr && button->interactable && button->isActiveAndEnabled() ? button
                                                                                     : nullptr;
}

bool UiPointer::overUi(const std::vector<UiItem>& items, glm::vec2 point) {
    return topmostCatching(items, point) != nullptr;
}

bool UiPointer::down(int pointer, const std::vector<UiItem>& items, glm::vec2 point) {
    // emplace() below would keep an existing entry, so an old hold must go first. It also goes
    // when the new press misses the UI.
    held_.erase(pointer);
    const UiItem* top = topmostCatching(items, point);
    if (top == nullptr) {
        return false;
    }
    Hold hold{engine::refTo(buttonAt(items, point)), {}, {}};
    if (const UiItem* areaItem = owningArea(items, *top->element)) {
        auto* area = static_cast<engine::PointerArea*>(areaItem->element);
        hold.area = engine::refTo(area);
        // The box is kept as it was at the press, so move() needs no items and measures the whole
        // drag against one frame.
        hold.areaBox = areaItem->box;
        area->pointerDown(local(areaItem->box, point));
    }
    // Held even with neither button nor area: a press on a plain panel still counts as the UI's
    // until release.
    held_.emplace(pointer, std::move(hold));
    return true;
}

void UiPointer::move(int pointer, glm::vec2 point) {
    auto it = held_.find(pointer);
    if (it != held_.end() && it->second.area) {
        it->second.area->pointerMove(local(it->second.areaBox, point));
    }
}

bool UiPointer::up(int pointer, const std::vector<UiItem>& items, glm::vec2 point) {
    auto it = held_.find(pointer);
    if (it == held_.end()) {
        return false;
    }
    // Taken out of the map before the calls below, so they run with the pointer no longer held and
    // cannot invalidate `hold` by changing the map.
    Hold hold = std::move(it->second);
    held_.erase(it);
    if (engine::PointerArea* area = hold.area.get()) {
        area->pointerUp();
    }
    engine::Button* wentDownOn = hold.button.get();
    // Looked up again in the current items, so a button that was covered or disabled during the
    // hold does not fire.
    return wentDownOn != nullptr && buttonAt(items, point) == wentDownOn && wentDownOn->press();
}

void UiPointer::cancelAll() {
    for (auto& [pointer, hold] : held_) {
        if (engine::PointerArea* area = hold.area.get()) {
            area->pointerUp();
        }
    }
    held_.clear();
}

// Maps the box to -1..1 on both axes with 0 at the centre. With x from 100 to 300, a point at 250
// gives 0.5 and one at 400 gives 2: nothing is clamped, as a held pointer may leave the box. An
// axis without extent gives 0.
glm::vec2 UiPointer::local(const UiBox& box, glm::vec2 point) {
    glm::vec2 half = box.size() * 0.5f;
    glm::vec2 centre = box.min + half;
    return {half.x > 0.0f ? (point.x - centre.x) / half.x : 0.0f,
            half.y > 0.0f ? (point.y - centre.y) / half.y : 0.0f};
}

}  // namespace window
