#pragma once

#include <cstdint>
#include <vector>

namespace window {

// The next smaller mip level of a top-row-first RGBA image: half as wide and high (at least one
// texel), each texel the mean of the 2x2 block above it, rounded per row and then between the
// rows as Mesa's software driver rounds the levels it makes itself, so the picture is the same.
// At an edge one texel wide the block is that texel twice; an odd last row or column is left out.
std::vector<std::uint8_t> halvedMipLevel(const std::uint8_t* rgba, int width, int height);

}  // namespace window
