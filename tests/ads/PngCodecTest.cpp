/*
 * Builds small images and malformed byte strings in memory and checks what ads::PngCodec makes of
 * them. Whole PNG and JPEG input within a side limit has to decode to four bytes a pixel, and
 * other or damaged input has to yield no image. The helpers at the top make the inputs, a
 * parameter table pairs each with its expected size, and two plain tests cover format detection
 * and the way from JPEG through decoding to PNG and back.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "ads/PngCodec.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes png(int width, int height) {
    engine::TextureImage image(width, height);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        // The cast wraps at 256, so the pattern runs 0, 7, 14 and so on, and byte 37 holds 259 -
        // 256 = 3.
        image.rgba[i] = static_cast<std::uint8_t>(i * 7);
    }
    return ads::PngCodec::encodePng(image);
}

Bytes jpeg(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 120);
    Bytes out;
    // The encoder may deliver its output in several pieces, so the callback appends each one. It
    // reaches out through the context pointer because a lambda passed as a C function pointer
    // cannot capture.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes,
                                                 bytes + size);
        },
        &out, width, height, 3, rgb.data(), 90);
    return out;
}

// A PNG whose header claims another size than its pixel data holds (the header's checksum is not
// what a decoder trusts).
Bytes withDeclaredSize(Bytes bytes, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        // Width fills bytes 16 to 19 and height bytes 20 to 23, high byte first: 4096 becomes 0,
        // 0, 16, 0. The input must hold at least 24 bytes.
        bytes[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

Bytes prefixOf(const Bytes& bytes, std::size_t length) {
    // The length must not exceed the size of the input, as the end iterator is not clamped.
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

Bytes text(const std::string& s) {
    return {s.begin(), s.end()};
}

// An uncompressed 64x64 true-colour TGA header and nothing after it.
Bytes headerOnlyTga() {
    Bytes header(18, 0);
    header[2] = 2;
    // TGA stores its sides low byte first, so 64 needs just the first byte of each pair.
    header[12] = 64;
    header[14] = 64;
    header[16] = 32;
    return header;
}

struct DecodeCase {
    const char* name;
    Bytes bytes;
    int width;  // 0: refused
    int height;
};

class PngCodecDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngCodecDecodeTest, OnlyWholePngAndJpegWithinTheSideLimit) {
    auto image = ads::PngCodec::decode(GetParam().bytes, 64);
    if (GetParam().width == 0) {
        EXPECT_FALSE(image.has_value()) << GetParam().name;
        return;
    }
    // Stops the test here on an empty result, since the lines below dereference it.
    ASSERT_TRUE(image.has_value()) << GetParam().name;
    EXPECT_EQ(image->width, GetParam().width);
    EXPECT_EQ(image->height, GetParam().height);
    EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
}

// The limit is inclusive: 64x2 passes and 65x2 is refused. The whole PNM carries both of its pixel
// bytes, so it is refused for its format and not for being short.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngCodecDecodeTest,
    ::testing::Values(
        DecodeCase{"png", png(5, 3), 5, 3}, DecodeCase{"jpeg", jpeg(8, 4), 8, 4},
        DecodeCase{"png at the side limit", png(64, 2), 64, 2},
        DecodeCase{"png over the side limit", png(65, 2), 0, 0},
        DecodeCase{"header-only tga", headerOnlyTga(), 0, 0},
        DecodeCase{"pnm", text("P6\n64 64\n255\n"), 0, 0},
        DecodeCase{"whole pnm", text("P5\n2 1\n255\n\x10\x20"), 0, 0},
        DecodeCase{"png with a larger header", withDeclaredSize(png(2, 2), 64, 64), 0, 0},
        DecodeCase{"png claiming 4096 a side", withDeclaredSize(png(2, 2), 4096, 4096), 0, 0},
        DecodeCase{"png signature only", prefixOf(png(2, 2), 8), 0, 0},
        DecodeCase{"png cut short", prefixOf(png(16, 16), 60), 0, 0},
        DecodeCase{"empty", Bytes{}, 0, 0}),
    [](const auto& param) {
        std::string name = param.param.name;
        for (char& c : name) {
            // Test names may hold just letters, digits and underscores, so "png cut short" becomes
            // png_cut_short. The unsigned cast keeps isalnum defined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(PngCodecTest, FormatIsKnownBySignatureOnly) {
    EXPECT_EQ(ads::PngCodec::formatOf(png(1, 1)), ads::PngCodec::Format::Png);
    EXPECT_EQ(ads::PngCodec::formatOf(jpeg(1, 1)), ads::PngCodec::Format::Jpeg);
    EXPECT_EQ(ads::PngCodec::formatOf(text("GIF89a")), ads::PngCodec::Format::Other);
    EXPECT_EQ(ads::PngCodec::formatOf(headerOnlyTga()), ads::PngCodec::Format::Other);
}

TEST(PngCodecTest, JpegComesOutAsPng) {
    auto decoded = ads::PngCodec::decode(jpeg(6, 6));
    ASSERT_TRUE(decoded.has_value());
    auto reencoded = ads::PngCodec::encodePng(*decoded);
    EXPECT_EQ(ads::PngCodec::formatOf(reencoded), ads::PngCodec::Format::Png);
    auto back = ads::PngCodec::decode(reencoded);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 6);
}

}  // namespace
