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
    // A `texels` picture of the rectangle in one colour, for shapes to be painted over.
    static MapPicture filled(glm::ivec2 texels, glm::vec2 worldMin, glm::vec2 worldMax,
                             glm::vec4 colour);
    // Lays a shape over the picture: `colour` on every texel whose middle (a ground position)
    // `covers` holds for. Only texels round the box from `boxMin` to `boxMax` are asked, so the
    // box must hold the whole shape; a shape costs its own area, not the whole picture's.
    void paintOver(glm::vec2 boxMin, glm::vec2 boxMax, glm::vec4 colour,
                   const std::function<bool(glm::vec2)>& covers);

    // The colour at a ground position (x, z), 0..1 RGBA: the nearest texel, or `outside`.
    glm::vec4 sample(glm::vec2 ground) const;

private:
    static MapPicture blank(glm::ivec2 texels, glm::vec2 worldMin, glm::vec2 worldMax);
    glm::vec2 texelMiddle(int col, int row) const;
    void put(int col, int row, glm::vec4 colour);
};

}  // namespace minimap
