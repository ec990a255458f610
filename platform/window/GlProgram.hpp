#pragma once

#include <string>
#include <string_view>

#include "platform/window/GlFunctions.hpp"

namespace window {

// A linked vertex + fragment shader pair. The sources leave out the #version line: the program
// prefixes the one of the context (desktop GL 3.3 core here, OpenGL ES 3.0 on phones), so the
// shader bodies must stay inside what both accept. With a program cache on the context, a
// program linked in an earlier run is loaded from it instead of compiled, and a new one is kept.
class GlProgram {
public:
    // Throws std::runtime_error with the driver's log when a stage fails to compile or link.
    GlProgram(const GlFunctions& gl, std::string_view vertexBody, std::string_view fragmentBody);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void use() const;
    GLint uniform(const char* name) const;

    static constexpr std::string_view kVersionHeader =
        "#version 330 core\nprecision highp float;\n";

private:
    void link(std::string_view vertexBody, std::string_view fragmentBody);
    GLuint compile(GLenum stage, std::string_view body);

    const GlFunctions& gl_;
    GLuint id_ = 0;
};

}  // namespace window
