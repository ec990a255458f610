/*
 * Runs the program cache against a real GL context and a temporary folder. Building a GlProgram is
 * what fills the cache; cacheHas then asks the cache directly, apart from GlProgram, whether the
 * sources give a usable program. The tests count and damage the files on disk between those two
 * steps. A cache that fails must cost no more than a compile, so the program is checked for its
 * uniform after damage as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/window/GlProgram.hpp"
#include "platform/window/ProgramBinaryCache.hpp"
#include "platform/window/Window.hpp"
#include "tests/support/TestEngine.hpp"
#include "tests/support/WindowSuite.hpp"

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
void main() { gl_Position = uModel * vec4(aPosition, 1.0); }
)";
constexpr const char* kRed = R"(
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0) * uTint; }
)";
constexpr const char* kGreen = R"(
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0) * uTint; }
)";

// A folder that does not exist yet counts as empty; directory_iterator would throw on it.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

class ProgramBinaryCacheTest : public testing_support::WindowSuite {
protected:
    void SetUp() override {
        // Without a window there is no GL to ask, as gl() reads through window_.
        if (!openWindow()) {
            return;
        }
        window_->keepProgramsIn(folder());
        ASSERT_NE(gl().programs, nullptr) << "Mesa's software driver offers a binary format";
    }

    const window::GlFunctions& gl() const { return window_->gl(); }
    std::filesystem::path folder() const { return dir_ / "programs"; }

    // A program the cache gives back for these sources, deleted after the check; 0 for none.
    bool cacheHas(const char* fragment) const {
        const GLuint program = gl().programs->load(gl(), kVertex, fragment);
        // A program name other than 0 does not prove a link. The uniform lookup gives -1 for a
        // program that is not linked, and uTint is sure to be active because both fragment shaders
        // multiply by it.
        const bool linked = program != 0 && gl().glGetUniformLocation(program, "uTint") >= 0;
        if (program != 0) {
            gl().glDeleteProgram(program);
        }
        return linked;
    }

    testing_support::TempDir dir_;
};

TEST_F(ProgramBinaryCacheTest, ALinkedProgramIsKeptAndLoadedForTheSameSourcesOnly) {
    EXPECT_FALSE(cacheHas(kRed));
    { window::GlProgram red(gl(), kVertex, kRed); }
    // The program above is already deleted here, so what cacheHas finds next comes from the cache
    // and not from a live program.
    EXPECT_EQ(filesIn(folder()).size(), 1u);
    EXPECT_TRUE(cacheHas(kRed));
    EXPECT_FALSE(cacheHas(kGreen));

    // A cache opened afresh on the folder, as at the next start-up, takes it too.
    window_->keepProgramsIn(folder());
    EXPECT_TRUE(cacheHas(kRed));
    window::GlProgram red(gl(), kVertex, kRed);
    EXPECT_GE(red.uniform("uTint"), 0);
    // Still one file: building from the same sources again adds no second entry.
    EXPECT_EQ(filesIn(folder()).size(), 1u);
}

// A damaged file is not handed to the program: it is compiled again and the file written anew.
TEST_F(ProgramBinaryCacheTest, ADamagedFileIsCompiledAgainAndRewritten) {
    { window::GlProgram red(gl(), kVertex, kRed); }
    const std::vector<std::filesystem::path> files = filesIn(folder());
    ASSERT_EQ(files.size(), 1u);
    const auto size = std::filesystem::file_size(files[0]);
    // Cuts off the tail, then half, then all but 3 bytes. Each round relies on the one before it:
    // the GlProgram built at its end has written the file whole again, so there is something to
    // cut.
    for (const std::uintmax_t keep : {size - 40, size / 2, std::uintmax_t{3}}) {
        SCOPED_TRACE(keep);
        std::filesystem::resize_file(files[0], keep);
        EXPECT_FALSE(cacheHas(kRed));
        window::GlProgram red(gl(), kVertex, kRed);
        EXPECT_GE(red.uniform("uTint"), 0);
        EXPECT_TRUE(cacheHas(kRed));
    }
    {
        // The garbage has the length of the good file, so the size alone cannot give it away. The
        // inner scope closes the stream, which puts the bytes on disk before the cache reads them.
        std::ofstream garbage(files[0], std::ios::binary | std::ios::trunc);
        garbage << std::string(static_cast<std::size_t>(size), 'x');
    }
    EXPECT_FALSE(cacheHas(kRed));
    window::GlProgram red(gl(), kVertex, kRed);
    EXPECT_TRUE(cacheHas(kRed));
}

TEST_F(ProgramBinaryCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheCompile) {
    // Replaces the folder set in SetUp. Once a plain file has this name, no program file can be
    // stored beneath it, so the later lookup finds nothing while the program itself works.
    window_->keepProgramsIn(dir_ / "taken");
    std::ofstream(dir_ / "taken") << "a file where the folder would go";
    window::GlProgram red(gl(), kVertex, kRed);
    EXPECT_GE(red.uniform("uTint"), 0);
    EXPECT_FALSE(cacheHas(kRed));
}

}  // namespace
