#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace window {

// A drawn frame read back from the GPU: RGBA, the top row first, as a screenshot shows it.
struct FrameCapture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    // The colour at a pixel (origin top left); the caller keeps inside `size`.
    std::array<int, 3> rgb(glm::ivec2 p) const {
        const std::size_t i = (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size.x) +
                               static_cast<std::size_t>(p.x)) *
                              4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

}  // namespace window
