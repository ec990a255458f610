/*
 * Sets up one vertex array with its vertex and index buffers, describes the interleaved float
 * layout once, and deletes all three together. No vertex or index data is uploaded here.
 */
#include "platform/window/GlVertexArray.hpp"

#include <numeric>

namespace window {

GlVertexArray::GlVertexArray(const GlFunctions& gl, std::initializer_list<GLint> floatsPerAttribute)
    : gl_(gl) {
    gl_.glGenVertexArrays(1, &vao_);
    gl_.glBindVertexArray(vao_);
    gl_.glGenBuffers(1, &vertices_);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl_.glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it must already be bound.
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    // In bytes, while offset below counts floats: {2, 2, 4} gives stride 32 and offsets 0, 2, 4.
    const auto stride = static_cast<GLsizei>(
        std::accumulate(floatsPerAttribute.begin(), floatsPerAttribute.end(), 0) * sizeof(float));
    GLuint location = 0;
    std::size_t offset = 0;
    for (GLint floats : floatsPerAttribute) {
        gl_.glEnableVertexAttribArray(location);
        gl_.glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride,
                                  attributeOffset(offset));
        ++location;
        offset += static_cast<std::size_t>(floats);
    }
}

GlVertexArray::~GlVertexArray() {
    gl_.glDeleteBuffers(1, &indices_);
    gl_.glDeleteBuffers(1, &vertices_);
    gl_.glDeleteVertexArrays(1, &vao_);
}

}  // namespace window
