/*
 * Adds a string, font size and alignment to the UI element's rectangle and colour.
 */
#pragma once

#include <string>

#include "platform/engine/ui/UiElement.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public UiElement {
public:
    std::string text;
    int fontSize = 28;
    TextAlign align = TextAlign::Center;
};

}  // namespace engine
