#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace minimap {

// A top-down picture of a map's ground for the mini-map to draw under its markers: RGBA texels,
// top row first, covering the ground rectangle from `worldMin` to `worldMax` (x east, z north;
// the top row is the north edge). Beyond it the map shows `outside` (the sea, the jungle).
struct MapPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    glm::vec2 worldMin{0.0f};
    glm::vec2 worldMax{0.0f};
    glm::vec4 outside{0.0f, 0.0f, 0.0f, 0.0f};

    // Paints a `texels` picture of the rectangle, asking `colourAt` for the colour (0..1 RGBA)
    // at the middle of each texel, given as a ground position (x, z).
    static MapPicture paint(glm::ivec2 texels, glm::vec2 worldMin, glm::vec2 worldMax,
                            const std::function<glm::vec4(glm::vec2)>& colourAt);

    // The colour at a ground position (x, z), 0..1 RGBA: the nearest texel, or `outside`.
    glm::vec4 sample(glm::vec2 ground) const;
};

}  // namespace minimap
