#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/window/GlFunctions.hpp"

namespace window {

// Linked shader programs kept in a folder between runs, for drivers that hand them out
// (glGetProgramBinary): a start-up then loads each program the driver already made instead of
// compiling it again. A file is named after the driver and the program's sources and holds both,
// so an edited shader or another driver never takes a stale program; a file the driver refuses
// (after a driver update, or damaged) is compiled afresh and written again. Files are written
// whole under a temporary name first, so a run cut short leaves no half file behind.
class ProgramBinaryCache {
public:
    // None when the driver offers no binary format or lacks the calls.
    static std::shared_ptr<ProgramBinaryCache> open(const GlFunctions& gl,
                                                    std::filesystem::path folder);

    // A linked program made from the stored binary for these sources, or 0.
    GLuint load(const GlFunctions& gl, std::string_view vertex, std::string_view fragment) const;
    // Keeps a linked program; a folder that cannot be written only costs the next start-up time.
    void store(const GlFunctions& gl, GLuint program, std::string_view vertex,
               std::string_view fragment) const;

    ProgramBinaryCache(std::filesystem::path folder, std::string driver)
        : folder_(std::move(folder)), driver_(std::move(driver)) {}

private:
    std::string keyOf(std::string_view vertex, std::string_view fragment) const;
    std::filesystem::path fileFor(const std::string& key) const;

    std::filesystem::path folder_;
    std::string driver_;
};

}  // namespace window
