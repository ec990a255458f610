#pragma once

#include <string>
#include <vector>

#include "platform/engine/ui/UiElement.hpp"

namespace engine {

enum class ImageFill { Simple, Horizontal };

// A sprite, named as the resources know it, optionally filled only in part (health bars).
class Image : public UiElement {
public:
    std::string sprite;
    float fillAmount = 1.0f;
    ImageFill fill = ImageFill::Simple;
    // Raw RGBA pixels set at run time (a downloaded promotion image); drawn instead of `sprite`.
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<unsigned char> pixels;
};

}  // namespace engine
