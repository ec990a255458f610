/*
 * Turns two shader bodies into one linked GL program. The constructor asks the context's program
 * cache first when there is one; on a miss it compiles both stages, links them and hands the
 * result to the cache. A failed stage or link deletes the GL objects made so far and throws with
 * the driver's log. The GlFunctions reference is kept for later calls, the destructor's included,
 * so it must outlive the program.
 */
#include "platform/window/GlProgram.hpp"

#include <stdexcept>
#include <vector>

#include "platform/window/ProgramBinaryCache.hpp"

namespace window {
namespace {

std::string infoLog(const GlFunctions& gl, GLuint id, bool program) {
    GLint length = 0;
    if (program) {
        gl.glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    } else {
        gl.glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing NUL. At least one zeroed char is kept, so an empty
    // log still reads as an empty string.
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
    if (gl.programs) {
        id_ = gl.programs->load(gl, vertexBody, fragmentBody);
        // Zero is the cache's miss: only then are the sources compiled.
        if (id_ != 0) {
            return;
        }
    }
    link(vertexBody, fragmentBody);
    if (gl.programs) {
        gl.programs->store(gl, id_, vertexBody, fragmentBody);
    }
}

void GlProgram::link(std::string_view vertexBody, std::string_view fragmentBody) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // The vertex shader has no owner yet, so it must be freed here before the error goes on.
        gl_.glDeleteShader(vertex);
        throw;
    }
    id_ = gl_.glCreateProgram();
    gl_.glAttachShader(id_, vertex);
    gl_.glAttachShader(id_, fragment);
    if (gl_.programs) {
        // The hint only affects a later link, so it has to come before glLinkProgram.
        gl_.glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    gl_.glLinkProgram(id_);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    gl_.glDeleteShader(vertex);
    gl_.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_.glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log has to be read before the program is deleted.
        std::string log = infoLog(gl_, id_, true);
        gl_.glDeleteProgram(id_);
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
    // Gives -1 for a name that is not an active uniform; GL ignores values set at -1.
    return gl_.glGetUniformLocation(id_, name);
}

GLuint GlProgram::compile(GLenum stage, std::string_view body) {
    GLuint shader = gl_.glCreateShader(stage);
    const char* parts[] = {kVersionHeader.data(), body.data()};
    // Explicit lengths, because a string_view need not end in a NUL.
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
