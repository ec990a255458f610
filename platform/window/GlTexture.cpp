#include "platform/window/GlTexture.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/window/MipLevel.hpp"

namespace window {

GlTexture::GlTexture(const GlFunctions& gl, int width, int height, const std::uint8_t* rgba,
                     TextureOptions options)
    : gl_(&gl), width_(width), height_(height) {
    gl.glGenTextures(1, &id_);
    gl.glBindTexture(GL_TEXTURE_2D, id_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (options.mipmaps) {
        uploadMipChain(rgba);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

void GlTexture::replace(const std::uint8_t* rgba) const {
    gl_->glBindTexture(GL_TEXTURE_2D, id_);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : gl_(other.gl_),
      id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_) {}

GlTexture::~GlTexture() {
    if (id_ != 0) {
        gl_->glDeleteTextures(1, &id_);
    }
}

// The smaller levels are filtered here rather than by glGenerateMipmap: a software GL driver
// compiles a blit program for that on first use (a tenth of a second of start-up), and it drew
// the textures it filtered itself more slowly on every frame after.
void GlTexture::uploadMipChain(const std::uint8_t* rgba) const {
    std::vector<std::uint8_t> level;
    int w = width_;
    int h = height_;
    for (int i = 1; w > 1 || h > 1; ++i) {
        level = halvedMipLevel(i == 1 ? rgba : level.data(), w, h);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        gl_->glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          level.data());
    }
}

void GlTexture::bind(int unit) const {
    gl_->glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    gl_->glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace window
