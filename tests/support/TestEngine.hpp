#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"

namespace testing_support {

// A folder under the system's temp folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A headless engine on its own temporary data folder.
struct TestEngine {
    explicit TestEngine(std::uint64_t seed = 7);
    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    engine::Engine& operator*() { return *engine; }
    engine::Engine* operator->() { return engine.get(); }
};

}  // namespace testing_support
