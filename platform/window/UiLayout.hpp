#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/UiElement.hpp"

namespace window {

// A rectangle in canvas units (the 1280x720 reference), origin bottom left, y up.
struct UiBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

struct UiItem {
    engine::UiElement* element;
    UiBox box;
};

// Where the UI elements of the enabled canvases go on the screen and in which order they are
// drawn: canvases by sortOrder (ties in creation order), then each canvas's objects depth first,
// parents before children, so later items cover earlier ones. A canvas nested in another is drawn
// as a canvas of its own.
class UiLayout {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // The canvas size for a screen: 720 units high, as wide as the screen's shape asks.
    static glm::vec2 canvasSize(glm::ivec2 screenPixels);
    // Canvas units per screen pixel.
    static float unitsPerPixel(glm::ivec2 screenPixels);
    // A screen pixel position (origin top left, as SDL gives it) in canvas units.
    static glm::vec2 toCanvas(glm::vec2 pixel, glm::ivec2 screenPixels);

    static UiBox place(const engine::UiRect& rect, const UiBox& parent);

    // Fills `out` (cleared first) with every active and enabled element, back to front.
    void collect(const engine::Engine& engine, glm::vec2 canvasSize, std::vector<UiItem>& out);

private:
    void visit(engine::Object& object, const UiBox& parent, std::vector<UiItem>& out) const;

    std::vector<engine::Canvas*> canvases_;  // kept between frames to spare the allocation
};

}  // namespace window
