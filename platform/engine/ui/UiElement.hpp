#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.hpp"

namespace engine {

// Where a UI element sits on its canvas, in the 1280x720 reference resolution: a point given by
// `anchor` (0..1 of the parent rectangle, (0,0) bottom left), shifted by `offset` pixels, and a
// rectangle of `size` pixels placed around it by `pivot`.
struct UiRect {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 40.0f};
};

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// Base of the drawn UI components: a rectangle and a colour.
class UiElement : public Behaviour {
public:
    UiRect rect;
    Color color;
};

}  // namespace engine
