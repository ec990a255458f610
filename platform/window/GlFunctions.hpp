/*
 * Declares the table of OpenGL function pointers that drawing code calls through. Two macro lists
 * pair a type with a name for each entry point; the struct expands them into members and load
 * expands them again into lookups by the same names, so one new line in a list both declares and
 * loads a function. load has to succeed before the required members are used, because the pointers
 * are null until then. Members from the optional list can stay null even after a successful load
 * and need a test before each use.
 */
#pragma once

#include <GL/glcorearb.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace window {

// The OpenGL entry points the renderer uses, looked up at run time from the context (on Linux
// there is no link-time GL 3 API). Only calls that OpenGL ES 3.0 also has are listed, so the
// renderer ports to phones unchanged.
#define APEX_GL_FUNCTIONS(X)                                       \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                 \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                             \
    X(PFNGLBUFFERDATAPROC, glBufferData)                           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)   \
    X(PFNGLCLEARPROC, glClear)                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                           \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
    X(PFNGLCREATESHADERPROC, glCreateShader)                       \
    X(PFNGLCULLFACEPROC, glCullFace)                               \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)           \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                             \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                             \
    X(PFNGLDISABLEPROC, glDisable)                                 \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                           \
    X(PFNGLFLUSHPROC, glFlush)                                     \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                         \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
    X(PFNGLENABLEPROC, glEnable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)       \
    X(PFNGLFRONTFACEPROC, glFrontFace)                             \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                 \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
    X(PFNGLGETERRORPROC, glGetError)                               \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
    X(PFNGLGETSTRINGPROC, glGetString)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                     \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                           \
    X(PFNGLREADPIXELSPROC, glReadPixels)                           \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                     \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                             \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                             \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                           \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)               \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, glViewport)

// Entry points the renderer does without when a driver lacks them: null then.
#define APEX_GL_OPTIONAL_FUNCTIONS(X)                \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)           \
    X(PFNGLGETPROGRAMBINARYPROC, glGetProgramBinary) \
    X(PFNGLPROGRAMBINARYPROC, glProgramBinary)       \
    X(PFNGLPROGRAMPARAMETERIPROC, glProgramParameteri)

// A forward declaration is enough here, because std::shared_ptr can hold an incomplete type; code
// that creates or uses the cache needs the full definition.
class ProgramBinaryCache;

// The members carry the GL names, so a call reads gl.glClear(...) on a table named gl. Some
// platforms return different pointers for different contexts, so a table belongs with the context
// it was loaded from. Copying the struct copies the pointers, while programs stays shared between
// the copies.
struct GlFunctions {
// Turns a list entry into a member: X(PFNGLCLEARPROC, glClear) becomes PFNGLCLEARPROC glClear =
// nullptr. It is undefined again after both expansions, so the helper does not leak into files
// that include this header.
#define APEX_GL_MEMBER(type, name) type name = nullptr;
    // load walks the lists in this order too: it returns at the first required name the lookup
    // cannot find, before it reaches the later ones or the optional list. An empty result
    // therefore means that every required member is set.
    APEX_GL_FUNCTIONS(APEX_GL_MEMBER)
    APEX_GL_OPTIONAL_FUNCTIONS(APEX_GL_MEMBER)
#undef APEX_GL_MEMBER
    // Where this context's programs are kept between runs; none: every program is compiled.
    std::shared_ptr<ProgramBinaryCache> programs;

    using Lookup = std::function<void*(const char* name)>;
    // Looks every entry point up; returns the name of the first one missing, or empty.
    std::string load(const Lookup& lookup);
};

// Vertex attribute offsets into the bound buffer travel as pointers in the GL API.
inline const void* attributeOffset(std::size_t floats) {
    // The count is in floats but the API wants bytes: with 4-byte floats, attributeOffset(3) is
    // 12, where the normal starts after a three-float position in GlMesh. The result is a number
    // in pointer form and must not be dereferenced.
    return reinterpret_cast<const void*>(floats * sizeof(float));
}

}  // namespace window
