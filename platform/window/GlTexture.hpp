#pragma once

#include <cstdint>

#include "platform/window/GlFunctions.hpp"

namespace window {

struct TextureOptions {
    bool repeat = false;   // tiling surfaces and skins; sprites and text clamp at their edges
    bool mipmaps = false;  // textures seen at a distance
};

// An RGBA texture owned by the renderer (top row first in memory, so v = 0 is the top).
class GlTexture {
public:
    GlTexture(const GlFunctions& gl, int width, int height, const std::uint8_t* rgba,
              TextureOptions options);
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&&) = delete;
    ~GlTexture();

    void bind(int unit) const;
    // New texels of the same size for the first level (a picture redrawn every frame).
    void replace(const std::uint8_t* rgba) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void uploadMipChain(const std::uint8_t* rgba) const;

    const GlFunctions* gl_;
    GLuint id_ = 0;
    int width_;
    int height_;
};

}  // namespace window
