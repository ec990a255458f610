/*
 * Stores linked GL programs as files and turns them back into programs. Loading and storing build
 * the same key from the driver's text and the shader sources; its hash only picks the file, and
 * the full key inside decides whether the file fits. A file is the magic text, the key's size, the
 * key, the binary's format and then the binary up to the end. The writing order in store() must
 * match the reading order in load(), and every failed check there yields 0.
 */
#include "platform/window/ProgramBinaryCache.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/engine/Files.hpp"
#include "platform/window/GlProgram.hpp"

namespace window {
namespace {

// load() ignores a file that does not start with exactly these bytes, so a change to the file's
// layout needs a change here too.
constexpr std::string_view kMagic = "apexhunt program 1\n";

std::string glText(const GlFunctions& gl, GLenum name) {
    const GLubyte* text = gl.glGetString(name);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// FNV-1a: the same name for the same key on every build and machine.
std::uint64_t hashOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a byte above 127 could be sign-extended where char is signed and give
        // another hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

// Copies the value's bytes in the machine's own order, so T must be trivially copyable.
template <class T>
void put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
bool take(std::string_view& in, T& value) {
    // Input that is too short leaves both the view and the value untouched.
    if (in.size() < sizeof(T)) {
        return false;
    }
    std::copy_n(in.data(), sizeof(T), reinterpret_cast<char*>(&value));
    in.remove_prefix(sizeof(T));
    return true;
}

}  // namespace

std::shared_ptr<ProgramBinaryCache> ProgramBinaryCache::open(const GlFunctions& gl,
                                                             std::filesystem::path folder) {
    if (gl.glGetIntegerv == nullptr || gl.glGetProgramBinary == nullptr ||
        gl.glProgramBinary == nullptr || gl.glProgramParameteri == nullptr || folder.empty()) {
        return nullptr;
    }
    GLint formats = 0;
    gl.glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver can have the calls and still offer no format to save in.
    if (formats <= 0) {
        return nullptr;
    }
    return std::make_shared<ProgramBinaryCache>(
        std::move(folder),
        glText(gl, GL_VENDOR) + '\n' + glText(gl, GL_RENDERER) + '\n' + glText(gl, GL_VERSION));
}

std::string ProgramBinaryCache::keyOf(std::string_view vertex, std::string_view fragment) const {
    std::string key = driver_;
    for (const std::string_view part : {GlProgram::kVersionHeader, vertex, fragment}) {
        // The size before each part keeps the boundaries apart: "ab" with "c" and "a" with "bc"
        // would otherwise both add "abc".
        put(key, static_cast<std::uint64_t>(part.size()));
        key.append(part);
    }
    return key;
}

std::filesystem::path ProgramBinaryCache::fileFor(const std::string& key) const {
    char name[32];
    // Sixteen hex digits, ".bin" and the terminator take 21 of the 32 characters.
    std::snprintf(name, sizeof(name), "%016llx.bin", static_cast<unsigned long long>(hashOf(key)));
    return folder_ / name;
}

GLuint ProgramBinaryCache::load(const GlFunctions& gl, std::string_view vertex,
                                std::string_view fragment) const {
    const std::string key = keyOf(vertex, fragment);
    const std::optional<std::string> bytes = engine::Files::readText(fileFor(key));
    if (!bytes) {
        return 0;
    }
    std::string_view in = *bytes;
    std::uint64_t keySize = 0;
    GLenum format = 0;
    if (!in.starts_with(kMagic)) {
        return 0;
    }
    in.remove_prefix(kMagic.size());
    // The size is checked against what is left before remove_prefix relies on it. Comparing the
    // whole key also turns away a file whose different key has the same hash.
    if (!take(in, keySize) || keySize > in.size() || in.substr(0, keySize) != key) {
        return 0;
    }
    in.remove_prefix(keySize);
    if (!take(in, format) || in.empty()) {
        return 0;
    }
    const GLuint program = gl.glCreateProgram();
    gl.glProgramBinary(program, format, in.data(), static_cast<GLsizei>(in.size()));
    // A refused binary shows up as a failed link; the new program is then deleted, so the caller
    // owns a program only when the result is not 0.
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}

void ProgramBinaryCache::store(const GlFunctions& gl, GLuint program, std::string_view vertex,
                               std::string_view fragment) const {
    GLint length = 0;
    gl.glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    gl.glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) {
        return;
    }
    const std::string key = keyOf(vertex, fragment);
    std::string out(kMagic);
    put(out, static_cast<std::uint64_t>(key.size()));
    out += key;
    put(out, format);
    // The driver may write fewer bytes than the buffer holds, so only the written ones are kept.
    out.append(binary.data(), static_cast<std::size_t>(written));

    std::error_code error;
    // With an error_code this reports failure without throwing, so the frame goes on.
    std::filesystem::create_directories(folder_, error);
    engine::Files::writeAtomic(fileFor(key), out);
}

}  // namespace window
