/*
 * Paints, overlays and samples a ground picture by mapping between texels and world positions.
 * Both paint and filled start from blank; paint and paintOver then work on texel middles, while
 * sample goes the other way, from a position to the texel holding it. Rows count down from the
 * north edge, so every conversion of the second coordinate is measured from worldMax.y.
 */
#include "platform/minimap/MapPicture.hpp"

#include <algorithm>
#include <cmath>

namespace minimap {
namespace {

unsigned char toByte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MapPicture MapPicture::blank(glm::ivec2 texels, glm::vec2 worldMin, glm::vec2 worldMax) {
    MapPicture picture;
    // Negative sizes become 0, which gives an empty picture that the paint loops skip and sample
    // answers with outside.
    picture.width = std::max(texels.x, 0);
    picture.height = std::max(texels.y, 0);
    picture.worldMin = worldMin;
    picture.worldMax = worldMax;
    // Widening before multiplying avoids int overflow; the new bytes are zero, which is
    // transparent black.
    picture.rgba.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height) * 4);
    return picture;
}

glm::vec2 MapPicture::texelMiddle(int col, int row) const {
    const glm::vec2 span = worldMax - worldMin;
    // With 10 rows over 0 to 100, row 0 has its middle at 100 - 100 * 0.5 / 10 = 95.
    return {worldMin.x + span.x * (static_cast<float>(col) + 0.5f) / static_cast<float>(width),
            worldMax.y - span.y * (static_cast<float>(row) + 0.5f) / static_cast<float>(height)};
}

void MapPicture::put(int col, int row, glm::vec4 colour) {
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(col)) *
                           4;
    for (int k = 0; k < 4; ++k) {
        // Replaces all four channels, alpha included, with no blending.
        rgba[at + static_cast<std::size_t>(k)] = toByte(colour[k]);
    }
}

MapPicture MapPicture::paint(glm::ivec2 texels, glm::vec2 worldMin, glm::vec2 worldMax,
                             const std::function<glm::vec4(glm::vec2)>& colourAt) {
    MapPicture picture = blank(texels, worldMin, worldMax);
    for (int row = 0; row < picture.height; ++row) {
        for (int col = 0; col < picture.width; ++col) {
            picture.put(col, row, colourAt(picture.texelMiddle(col, row)));
        }
    }
    return picture;
}

MapPicture MapPicture::filled(glm::ivec2 texels, glm::vec2 worldMin, glm::vec2 worldMax,
                              glm::vec4 colour) {
    MapPicture picture = blank(texels, worldMin, worldMax);
    const unsigned char bytes[4] = {toByte(colour.r), toByte(colour.g), toByte(colour.b),
                                    toByte(colour.a)};
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
        picture.rgba[i] = bytes[i % 4];
    }
    return picture;
}

void MapPicture::paintOver(glm::vec2 boxMin, glm::vec2 boxMax, glm::vec4 colour,
                           const std::function<bool(glm::vec2)>& covers) {
    const glm::vec2 span = worldMax - worldMin;
    // Written as a negated comparison so that a NaN span is turned away along with zero and
    // negative ones, before the divisions below.
    if (width <= 0 || height <= 0 || !(span.x > 0.0f) || !(span.y > 0.0f)) {
        return;
    }
    // The texels round the box's edges, one wider on each side than rounding needs.
    const auto index = [](float at, int count) {
        // Handles negatives and NaN, and the next test handles large values, so the cast to int
        // only sees numbers that fit.
        if (!(at >= 0.0f)) {
            return 0;
        }
        return at < static_cast<float>(count - 1) ? static_cast<int>(at) : count - 1;
    };
    const auto first = [&](float at, int count) {
        // Texel middles sit at i + 0.5, hence the shift by half. An edge at 3.2 gives floor(2.7) -
        // 1 = 1, though texel 3 is the first with its middle inside.
        return index(std::floor(at - 0.5f) - 1.0f, count);
    };
    const auto last = [&](float at, int count) {
        return index(std::ceil(at - 0.5f) + 1.0f, count);
    };
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const int col0 = first((boxMin.x - worldMin.x) / span.x * w, width);
    const int col1 = last((boxMax.x - worldMin.x) / span.x * w, width);
    // North is the top row, so the box's largest z gives the first row and its smallest the last.
    const int row0 = first((worldMax.y - boxMax.y) / span.y * h, height);
    const int row1 = last((worldMax.y - boxMin.y) / span.y * h, height);
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            // A box wholly off the picture is clamped to an edge row or column, so covers has the
            // final say there.
            if (covers(texelMiddle(col, row))) {
                put(col, row, colour);
            }
        }
    }
}

glm::vec4 MapPicture::sample(glm::vec2 ground) const {
    const glm::vec2 span = worldMax - worldMin;
    // The fields are public, so the byte count is checked against the size before any texel is
    // read.
    if (width <= 0 || height <= 0 || !(span.x > 0.0f) || !(span.y > 0.0f) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return outside;
    }
    const float u = (ground.x - worldMin.x) / span.x;
    const float v = (worldMax.y - ground.y) / span.y;
    // The west and north edges belong to the picture, the east and south edges do not: x equal to
    // worldMax.x gives u = 1 and returns outside.
    if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) {
        return outside;
    }
    // For width 10, u = 0.37 lands in column 3. The cap covers a u just below 1 whose product
    // rounds up to width.
    const auto col = std::min(static_cast<int>(u * static_cast<float>(width)), width - 1);
    const auto row = std::min(static_cast<int>(v * static_cast<float>(height)), height - 1);
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(col)) *
                           4;
    return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

}  // namespace minimap
