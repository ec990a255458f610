#include "ads/PngCodec.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace ads {
namespace {
struct StbFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::optional<engine::TextureImage> PngCodec::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Look at the size before decoding, so a hostile header cannot ask for a huge buffer.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0 ||
        width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4));
    if (!pixels) {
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
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

}  // namespace ads
