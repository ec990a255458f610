/*
 * Turns the object tree into a flat list of elements with their boxes, back to front. collect()
 * sorts the canvases and visit() walks down from each, placing every element in its parent's box.
 * The list holds raw element pointers, so it must not outlive the objects it was made from.
 */
#include "platform/window/UiLayout.hpp"

#include <algorithm>

namespace window {

// A 2400x1080 screen gives 1600x720. A screen without area gets the reference size, which avoids
// dividing by zero.
glm::vec2 UiLayout::canvasSize(glm::ivec2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) {
        return {kReferenceWidth, kReferenceHeight};
    }
    float aspect = static_cast<float>(screenPixels.x) / static_cast<float>(screenPixels.y);
    return {kReferenceHeight * aspect, kReferenceHeight};
}

float UiLayout::unitsPerPixel(glm::ivec2 screenPixels) {
    return screenPixels.y > 0 ? kReferenceHeight / static_cast<float>(screenPixels.y) : 1.0f;
}

glm::vec2 UiLayout::toCanvas(glm::vec2 pixel, glm::ivec2 screenPixels) {
    float scale = unitsPerPixel(screenPixels);
    // On a 1920x1080 screen the scale is 2/3, so pixel (960, 270) becomes (640, 540) after the
    // flip of y.
    return {pixel.x * scale, (static_cast<float>(screenPixels.y) - pixel.y) * scale};
}

// The anchor is a fraction of the parent, the pivot a fraction of the element. In a 1280x720
// parent, anchor and pivot (1, 1), offset (-20, -20) and size 200x50 give the box (1060, 650) to
// (1260, 700).
UiBox UiLayout::place(const engine::UiRect& rect, const UiBox& parent) {
    glm::vec2 point = parent.min + rect.anchor * parent.size() + rect.offset;
    glm::vec2 min = point - rect.pivot * rect.size;
    return {min, min + rect.size};
}

void UiLayout::collect(const engine::Engine& engine, glm::vec2 canvas, std::vector<UiItem>& out) {
    out.clear();
    canvases_.clear();
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy() || object->removalRequested()) {
            continue;
        }
        if (auto* c = object->getComponent<engine::Canvas>();
            c != nullptr && c->isActiveAndEnabled()) {
            canvases_.push_back(c);
        }
    }
    // A stable sort, so equal sortOrder keeps the order of engine.objects().
    std::ranges::stable_sort(canvases_, {}, &engine::Canvas::sortOrder);
    const UiBox screen{{0.0f, 0.0f}, canvas};
    for (engine::Canvas* c : canvases_) {
        visit(c->object(), screen, out);
    }
}

void UiLayout::visit(engine::Object& object, const UiBox& parent, std::vector<UiItem>& out) const {
    // An object without UI elements passes its parent's box on to its children.
    UiBox own = parent;
    bool placed = false;
    for (const auto& component : object.components()) {
        auto* element = dynamic_cast<engine::UiElement*>(component.get());
        if (element == nullptr) {
            continue;
        }
        UiBox box = place(element->rect, parent);
        if (!placed) {
            own = box;  // children lay out in the object's first element
            placed = true;
        }
        // Tested after the box is taken, so a disabled element still positions the children though
        // it is not drawn.
        if (element->isActiveAndEnabled()) {
            out.push_back({element, box});
        }
    }
    for (engine::Transform* child : object.transform().children()) {
        engine::Object& o = child->object();
        // collect() starts a visit at nested canvases itself; entering them here would list their
        // elements twice.
        if (o.activeInHierarchy() && !o.removalRequested() &&
            o.getComponent<engine::Canvas>() == nullptr) {
            visit(o, own, out);
        }
    }
}

}  // namespace window
