#include "platform/window/GlProgram.hpp"

#include <stdexcept>
#include <vector>

namespace window {
namespace {

std::string infoLog(const GlFunctions& gl, GLuint id, bool program) {
    GLint length = 0;
    if (program) {
        gl.glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    } else {
        gl.glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        gl.glGetProgramInfoLog(id, static_cast<GLsizei>(text.size()), nullptr, text.data());
    } else {
        gl.glGetShaderInfoLog(id, static_cast<GLsizei>(text.size()), nullptr, text.data());
    }
    return text.data();
}

}  // namespace

GlProgram::GlProgram(const GlFunctions& gl, std::string_view vertexBody,
                     std::string_view fragmentBody)
    : gl_(gl) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        gl_.glDeleteShader(vertex);
        throw;
    }
    id_ = gl.glCreateProgram();
    gl.glAttachShader(id_, vertex);
    gl.glAttachShader(id_, fragment);
    gl.glLinkProgram(id_);
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = infoLog(gl, id_, true);
        gl.glDeleteProgram(id_);
        throw std::runtime_error("shader program did not link: " + log);
    }
}

GlProgram::~GlProgram() {
    gl_.glDeleteProgram(id_);
}

void GlProgram::use() const {
    gl_.glUseProgram(id_);
}

GLint GlProgram::uniform(const char* name) const {
    return gl_.glGetUniformLocation(id_, name);
}

GLuint GlProgram::compile(GLenum stage, std::string_view body) {
    GLuint shader = gl_.glCreateShader(stage);
    const char* parts[] = {kVersionHeader.data(), body.data()};
    const GLint lengths[] = {static_cast<GLint>(kVersionHeader.size()),
                             static_cast<GLint>(body.size())};
    gl_.glShaderSource(shader, 2, parts, lengths);
    gl_.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::string log = infoLog(gl_, shader, false);
        gl_.glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader did not compile: " + log);
    }
    return shader;
}

}  // namespace window
