#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/render/TextureImage.hpp"

namespace ads {

// Downloaded promotion images in and out of PNG bytes. Only PNG and JPEG are taken, known by
// their first bytes (never by a name or a server's word), and only up to a size a side that is
// checked in the header before any pixel is decoded.
class PngCodec {
public:
    static constexpr int kMaxSide = 1024;

    enum class Format { Png, Jpeg, Other };
    static Format formatOf(std::span<const std::uint8_t> bytes);

    // As 32-bit RGBA; none when the bytes are not a whole PNG or JPEG image of at most `maxSide`
    // pixels a side.
    static std::optional<engine::TextureImage> decode(std::span<const std::uint8_t> bytes,
                                                      int maxSide = kMaxSide);
    static std::vector<std::uint8_t> encodePng(const engine::TextureImage& image);
};

}  // namespace ads
