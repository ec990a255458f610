#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WriteResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// What reading a whole file gave: its bytes, or why not. A file that does not exist is no error.
struct ReadResult {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;  // names the file; empty when read or when there is no such file
    bool missing() const { return !bytes && error.empty(); }
};

// The persistent data folder and whole-file access.
class Files {
public:
    // Creates the folder when missing; throws std::runtime_error with a readable message when it
    // cannot be created or written.
    explicit Files(std::filesystem::path dataDir);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path resolve(std::string_view name) const { return dataDir_ / name; }

    // Never throws: a folder in the file's place, a permission or an I/O error is an error text.
    static ReadResult read(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path) {
        return read(path).bytes;
    }
    static std::optional<std::string> readText(const std::filesystem::path& path);

    // Writes a temporary file beside `path`, syncs it, renames it over `path` and syncs the
    // folder: afterwards the file holds either the old bytes or the new ones, never a mix, even
    // if the process dies or the disk fills up half way.
    static WriteResult writeAtomic(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes);
    static WriteResult writeAtomic(const std::filesystem::path& path, std::string_view text);

    // The XDG data folder of the game: $XDG_DATA_HOME/apexhunt or ~/.local/share/apexhunt.
    static std::filesystem::path defaultDataDir();

private:
    std::filesystem::path dataDir_;
};

}  // namespace engine
