#include "platform/window/GlTexture.hpp"

#include <utility>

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
        gl.glGenerateMipmap(GL_TEXTURE_2D);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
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

void GlTexture::bind(int unit) const {
    gl_->glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    gl_->glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace window
