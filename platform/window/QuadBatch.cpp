#include "platform/window/QuadBatch.hpp"

#include <cstdint>

namespace window {
namespace {

constexpr int kFloatsPerCorner = 8;  // x, y, u, v, r, g, b, a
constexpr std::size_t kFirstQuads = 256;

}  // namespace

QuadBatch::QuadBatch(const GlFunctions& gl)
    : gl_(gl), arrays_(gl, {2, 2, 4}) {  // position, uv, colour
    growIndices(kFirstQuads);
    gl_.glBindVertexArray(0);
    vertices_.reserve(kFirstQuads * 4 * kFloatsPerCorner);
}

void QuadBatch::add(const GlTexture& texture, const Corners& corners, glm::vec4 color) {
    // Textures are compared by address and only the pointer is kept, so a texture must outlive its
    // queued quads. After a flush the pointer is null and the next quad always sets it.
    if (&texture != texture_) {
        flush();
        texture_ = &texture;
    }
    for (const Corner& c : corners) {
        vertices_.insert(vertices_.end(), {c.position.x, c.position.y, c.uv.x, c.uv.y, color.r,
                                           color.g, color.b, color.a});
    }
}

void QuadBatch::flush() {
    const std::size_t quads = vertices_.size() / (4 * kFloatsPerCorner);
    if (quads > 0) {
        gl_.glBindVertexArray(arrays_.vao());
        if (quads > indexedQuads_) {
            growIndices(quads * 2);
        }
        texture_->bind(0);
        gl_.glBindBuffer(GL_ARRAY_BUFFER, arrays_.vertices());
        // A fresh store each draw: the driver need not wait for the last draw to read the old.
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                         vertices_.data(), GL_STREAM_DRAW);
        gl_.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        gl_.glBindVertexArray(0);
        ++draws_;
    }
    vertices_.clear();
    texture_ = nullptr;
}

// Two triangles a quad, for `quads` quads; the vertex array must be bound.
void QuadBatch::growIndices(std::size_t quads) {
    std::vector<std::uint32_t> indices;
    indices.reserve(quads * 6);
    for (std::uint32_t q = 0; q < quads; ++q) {
        const std::uint32_t a = q * 4;
        // Both triangles share the diagonal from a to a + 2; quad 1 gives 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }
    gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = quads;
}

}  // namespace window
