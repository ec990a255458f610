/*
 * Checks and decodes downloaded images to RGBA pixels, and encodes such pixels as PNG, with the
 * stb libraries doing the coding. A decode passes three gates in order: the leading bytes, the
 * size in the header, then the full decode, so that memory for the pixels is asked for last. No
 * state is kept between calls, and a refused image comes back as nullopt.
 */
#include "ads/PngCodec.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace ads {
namespace {
// The pixels come from stb's allocator, so they go back through stbi_image_free and not through
// delete.
struct StbFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// Appends instead of assigning, so the result is right however many pieces the PNG writer hands
// over.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

PngCodec::Format PngCodec::formatOf(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
    // The length is tested first, since std::equal reads as many bytes as the signature has: a
    // five-byte input that begins like a PNG ends as Other.
    if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin())) {
        return Format::Png;
    }
    if (bytes.size() >= kJpeg.size() && std::equal(kJpeg.begin(), kJpeg.end(), bytes.begin())) {
        return Format::Jpeg;
    }
    return Format::Other;
}

std::optional<engine::TextureImage> PngCodec::decode(std::span<const std::uint8_t> bytes,
                                                     int maxSide) {
    // The system's decoder knows many more formats (TGA, PNM, ...), some of which it "decodes"
    // from a bare header; none of them comes in.
    if (formatOf(bytes) == Format::Other || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    // The cast cannot overflow: anything above INT_MAX was refused above.
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Look at the size before decoding, so a hostile header cannot ask for a huge buffer.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0 ||
        width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        return std::nullopt;
    }
    int decodedWidth = 0;
    int decodedHeight = 0;
    // The 4 asks for RGBA whatever the file holds; `channels` still receives the file's own count.
    std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), length, &decodedWidth, &decodedHeight, &channels, 4));
    // The image below is built from the header's size and the copy takes its length from that
    // image, so a buffer of another size must not get there.
    if (!pixels || decodedWidth != width || decodedHeight != height) {
        return std::nullopt;
    }
    engine::TextureImage image(width, height);
    std::copy_n(pixels.get(), image.rgba.size(), image.rgba.begin());
    return image;
}

std::vector<std::uint8_t> PngCodec::encodePng(const engine::TextureImage& image) {
    std::vector<std::uint8_t> out;
    if (image.width <= 0 || image.height <= 0) {
        return out;
    }
    // The last argument is the length of a row in bytes, without padding: 100 pixels wide gives
    // 400.
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

}  // namespace ads
