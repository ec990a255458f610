/*
 * Halves an RGBA image by averaging 2x2 blocks channel by channel, with integer arithmetic that
 * rounds halves up at both steps.
 */
#include "platform/window/MipLevel.hpp"

#include <algorithm>

namespace window {
namespace {

constexpr std::size_t kBytesPerTexel = 4;

std::size_t texelOffset(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           kBytesPerTexel;
}

}  // namespace

std::vector<std::uint8_t> halvedMipLevel(const std::uint8_t* rgba, int width, int height) {
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    // The offset of the row just past the end is the byte size of the whole level.
    std::vector<std::uint8_t> out(texelOffset(0, h, w));
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        // The clamp matters only for a height of 1, where both rows are row 0. With height 5, h is
        // 2 and the last row read is 3.
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* block[4] = {
                rgba + texelOffset(x0, y0, width), rgba + texelOffset(x1, y0, width),
                rgba + texelOffset(x0, y1, width), rgba + texelOffset(x1, y1, width)};
            std::uint8_t* texel = out.data() + texelOffset(x, y, w);
            for (std::size_t c = 0; c < kBytesPerTexel; ++c) {
                // Rounding twice can differ from one mean: 0, 1 over 0, 0 gives top 1, bottom 0,
                // result 1, though the mean is 0.25.
                unsigned top = (block[0][c] + block[1][c] + 1u) / 2;
                unsigned bottom = (block[2][c] + block[3][c] + 1u) / 2;
                texel[c] = static_cast<std::uint8_t>((top + bottom + 1u) / 2);
            }
        }
    }
    return out;
}

}  // namespace window
