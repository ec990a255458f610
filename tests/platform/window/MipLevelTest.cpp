/*
 * Compares window::halvedMipLevel with results worked out by hand, byte for byte. The table uses
 * grey texels, so one number stands for a whole 2x2 block and shows the order of rounding. The
 * second test gives the channels of one block different values, so a mix-up between them would
 * show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/MipLevel.hpp"

namespace {

using Texels = std::vector<std::uint8_t>;

struct HalvingCase {
    const char* what;
    int width;
    int height;
    Texels rgba;
    Texels expected;
};

Texels grey(std::initializer_list<std::uint8_t> values) {
    Texels texels;
    for (std::uint8_t v : values) {
        texels.insert(texels.end(), {v, v, v, 255});
    }
    return texels;
}

TEST(MipLevel, EachTexelIsItsBlockRoundedRowByRowThenBetweenTheRows) {
    const HalvingCase cases[] = {
        {"an even block", 2, 2, grey({10, 20, 30, 40}), grey({25})},
        // One rounding of the sum would give 0; the row halves round up to 1 and 0, then to 1.
        {"rounded per row first", 2, 2, grey({0, 1, 0, 0}), grey({1})},
        {"the rows round on their own", 2, 2, grey({1, 2, 3, 4}), grey({3})},
        {"a column one texel wide", 1, 2, grey({100, 201}), grey({151})},
        {"a row one texel high", 2, 1, grey({7, 8}), grey({8})},
        {"an odd last column and row are left out", 3, 3, grey({0, 2, 99, 4, 6, 99, 99, 99, 99}),
         grey({3})},
        {"a 4x2 image halves into two", 4, 2, grey({0, 0, 100, 100, 0, 0, 200, 200}),
         grey({0, 150})},
        {"a single texel stays", 1, 1, grey({42}), grey({42})},
    };
    for (const HalvingCase& c : cases) {
        EXPECT_EQ(window::halvedMipLevel(c.rgba.data(), c.width, c.height), c.expected) << c.what;
    }
}

TEST(MipLevel, ChannelsAreFilteredApart) {
    // Alpha shows both steps: the rows give (0 + 64) / 2 = 32 and (128 + 255) / 2 = 191.5, rounded
    // up to 192, and between the rows (32 + 192) / 2 = 112.
    const Texels rgba = {255, 0, 0, 0, 0, 255, 0, 64, 0, 0, 255, 128, 255, 255, 255, 255};
    const Texels expected = {128, 128, 128, 112};
    EXPECT_EQ(window::halvedMipLevel(rgba.data(), 2, 2), expected);
}

}  // namespace
