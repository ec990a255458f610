/*
 * Stores and reads texels as four consecutive bytes, converting to and from 0..1 floats. The index
 * is not checked, so x and y must lie inside the image.
 */
#include "platform/engine/render/TextureImage.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t toByte(float c) {
    // Clamping first keeps the result within a byte, and rounding makes 0.5 become 128 instead of
    // 127.
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void TextureImage::set(int x, int y, glm::vec4 color) {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
    rgba[i] = toByte(color.r);
    rgba[i + 1] = toByte(color.g);
    rgba[i + 2] = toByte(color.b);
    rgba[i + 3] = toByte(color.a);
}

glm::vec4 TextureImage::at(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

}  // namespace engine
