/*
 * Reads and writes whole files through POSIX calls, and chooses and checks the data folder. Read
 * and write errors come back in the result, while an unusable data folder makes the constructor
 * throw. A write goes to a temporary file that then replaces the target by rename, so a reader
 * opening the path finds the old content or the new, not a part of it.
 */
#include "platform/engine/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

// Uses errno, so it must be called before anything that can change it, such as the unlink in the
// failure paths below.
std::string errnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// write may take less than it is given: if it accepts 4096 of 10000 bytes, the loop goes on with
// the other 5904.
bool writeFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Files::Files(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec || !std::filesystem::is_directory(dataDir_)) {
        throw std::runtime_error("cannot create the data folder " + dataDir_.string() + ": " +
                                 (ec ? ec.message() : "not a folder"));
    }
    // An existing folder passes the checks above even when no file can be created in it, which
    // takes both write and search permission.
    if (::access(dataDir_.c_str(), W_OK | X_OK) != 0) {
        throw std::runtime_error("the data folder " + dataDir_.string() + " is not writable");
    }
}

ReadResult Files::read(const std::filesystem::path& path) {
    Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        // A folder on the way that is missing or is a file: there is no such file either.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        // Empty error text without bytes is how a caller tells a missing file from one that could
        // not be read.
        return {std::nullopt, missing ? std::string() : errnoText("cannot read", path)};
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t n = ::read(in.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return {std::nullopt, errnoText("cannot read", path)};
        }
        // Bytes are returned only at the end of the file, so an error halfway does not pass off a
        // part as the whole. An empty file gives an empty vector, not nullopt.
        if (n == 0) {
            return {std::move(bytes), {}};
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

std::optional<std::string> Files::readText(const std::filesystem::path& path) {
    auto bytes = readAll(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

WriteResult Files::writeAtomic(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::filesystem::path temp = path;
    // Stays in the target's folder, because rename does not work across file systems.
    temp += ".tmp";
    {
        Fd out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) {
            return {false, errnoText("cannot create", temp)};
        }
        // The sync comes before the rename; otherwise a power cut could leave the final name on
        // data that never reached the disk.
        if (!writeFully(out.fd, bytes.data(), bytes.size()) || ::fsync(out.fd) != 0) {
            WriteResult failed{false, errnoText("cannot write", temp)};
            ::unlink(temp.c_str());
            return failed;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        WriteResult failed{false, errnoText("cannot replace", path)};
        ::unlink(temp.c_str());
        return failed;
    }
    // Syncing the folder makes the rename itself last through a power cut.
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) {
        ::fsync(dir.fd);
    }
    return {};
}

WriteResult Files::writeAtomic(const std::filesystem::path& path, std::string_view text) {
    return writeAtomic(path,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::filesystem::path Files::defaultDataDir() {
    // An empty variable counts as unset; it would otherwise give a path relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "apexhunt";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "apexhunt";
    }
    return std::filesystem::current_path() / "apexhunt-data";
}

}  // namespace engine
