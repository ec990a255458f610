#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file the game could not make sense of is kept for whoever wants to look at it or recover it,
// out of the game's way: renamed to "<name>.corrupt-<seconds since 1970>" ("-2", "-3" ... added on
// a clash), its side files (a database's "-wal" and "-shm") renamed beside it. Only the newest
// few copies stay, so a file damaged on every launch cannot fill the disk.
class DamagedFile {
public:
    static constexpr std::size_t kCopiesKept = 3;

    // The copy's path, or nothing with `error` set when the file could not be moved (then it is
    // left where it was).
    static std::optional<std::filesystem::path> setAside(
        const std::filesystem::path& file, std::string& error,
        std::initializer_list<std::string_view> sideSuffixes = {});
};

}  // namespace engine
