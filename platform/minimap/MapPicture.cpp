#include "platform/minimap/MapPicture.hpp"

#include <algorithm>
#include <cmath>

namespace minimap {
namespace {

unsigned char toByte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MapPicture MapPicture::paint(glm::ivec2 texels, glm::vec2 worldMin, glm::vec2 worldMax,
                             const std::function<glm::vec4(glm::vec2)>& colourAt) {
    MapPicture picture;
    picture.width = std::max(texels.x, 0);
    picture.height = std::max(texels.y, 0);
    picture.worldMin = worldMin;
    picture.worldMax = worldMax;
    picture.rgba.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height) * 4);
    const glm::vec2 span = worldMax - worldMin;
    std::size_t i = 0;
    for (int row = 0; row < picture.height; ++row) {
        const float z = worldMax.y - span.y * (static_cast<float>(row) + 0.5f) /
                                         static_cast<float>(picture.height);
        for (int col = 0; col < picture.width; ++col) {
            const float x = worldMin.x + span.x * (static_cast<float>(col) + 0.5f) /
                                             static_cast<float>(picture.width);
            const glm::vec4 c = colourAt({x, z});
            for (int k = 0; k < 4; ++k) {
                picture.rgba[i++] = toByte(c[k]);
            }
        }
    }
    return picture;
}

glm::vec4 MapPicture::sample(glm::vec2 ground) const {
    const glm::vec2 span = worldMax - worldMin;
    if (width <= 0 || height <= 0 || !(span.x > 0.0f) || !(span.y > 0.0f) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return outside;
    }
    const float u = (ground.x - worldMin.x) / span.x;
    const float v = (worldMax.y - ground.y) / span.y;
    if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) {
        return outside;
    }
    const auto col = std::min(static_cast<int>(u * static_cast<float>(width)), width - 1);
    const auto row = std::min(static_cast<int>(v * static_cast<float>(height)), height - 1);
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(col)) *
                           4;
    return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

}  // namespace minimap
