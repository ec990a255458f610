#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// An RGBA image made by our code, 8 bits a channel, the top row first.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    TextureImage() = default;
    TextureImage(int w, int h)
        : width(w), height(h), rgba(static_cast<std::size_t>(w * h) * 4, 0) {}

    // Colour components 0..1, clamped.
    void set(int x, int y, glm::vec4 color);
    glm::vec4 at(int x, int y) const;
};

}  // namespace engine
