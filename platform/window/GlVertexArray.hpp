#pragma once

#include <initializer_list>

#include "platform/window/GlFunctions.hpp"

namespace window {

// A vertex array over one buffer of interleaved floats and one index buffer, owned together:
// the shape every mesh and quad batch of the window draws from.
class GlVertexArray {
public:
    // Attribute i takes floatsPerAttribute[i] floats of each vertex, in that order. Leaves the
    // vertex array and both buffers bound, so that the owner can fill them.
    GlVertexArray(const GlFunctions& gl, std::initializer_list<GLint> floatsPerAttribute);
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;
    ~GlVertexArray();

    GLuint vao() const { return vao_; }
    GLuint vertices() const { return vertices_; }

private:
    const GlFunctions& gl_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
};

}  // namespace window
