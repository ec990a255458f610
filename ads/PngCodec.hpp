#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/render/TextureImage.hpp"

namespace ads {

// Downloaded promotion images in and out of PNG bytes.
class PngCodec {
public:
    static constexpr int kMaxSide = 4096;

    // Any format the decoder knows (PNG, JPEG, ...), as 32-bit RGBA; none when the bytes are
    // not an image or it is larger than kMaxSide on a side.
    static std::optional<engine::TextureImage> decode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> encodePng(const engine::TextureImage& image);
};

}  // namespace ads
