/*
 * Gives a test process its own small tmpfs over a folder, which can then be filled up or turned
 * read-only, and back. mount() first leaves the shared mount namespace, so it changes the whole
 * calling process and belongs in a forked child. The object owns its mounts: the tmpfs plus one
 * bind view for each successful makeReadOnly(), which makeWritable() or the destructor takes off
 * again.
 */
#include "tests/reliability/PrivateDisk.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace reliability {
namespace {
constexpr const char* kFiller = ".filler";

std::string failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}
}  // namespace

std::optional<PrivateDisk> PrivateDisk::mount(const std::filesystem::path& folder,
                                              std::size_t bytes, std::string& why) {
    std::error_code ec;
    // An error here is not reported by itself: without the folder, the tmpfs mount below fails and
    // sets why.
    std::filesystem::create_directories(folder, ec);
    if (::unshare(CLONE_NEWNS) != 0) {
        why = failure("unshare(CLONE_NEWNS)");
        return std::nullopt;
    }
    // Nothing mounted here may reach the namespace the test runner lives in.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = failure("making / private");
        return std::nullopt;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("apexhunt-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why = failure("mounting a tmpfs");
        return std::nullopt;
    }
    return PrivateDisk(folder);
}

// Probes in a child because mount() would change this process's namespace for good. The child
// sends the reason through a pipe; nothing written means the mount worked, and the read loop ends
// when the child's exit closes the last write end.
std::string PrivateDisk::unavailable() {
    int fds[2];
    if (::pipe(fds) != 0) {
        return failure("pipe");
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string why;
        const auto scratch = std::filesystem::temp_directory_path() /
                             ("apexhunt-disk-probe-" + std::to_string(::getpid()));
        if (!mount(scratch, 64 * 1024, why)) {
            ssize_t ignored = ::write(fds[1], why.data(), why.size());
            (void)ignored;
        } else {
            ::umount2(scratch.c_str(), MNT_DETACH);
        }
        std::error_code ec;
        std::filesystem::remove(scratch, ec);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string why;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        why.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) < 0) {
        return "could not fork a probe";
    }
    return why;
}

// mount() hands its result over through this move, so the source must forget its folder; otherwise
// its destructor would unmount the disk just handed over.
PrivateDisk::PrivateDisk(PrivateDisk&& other) noexcept
    : folder_(std::move(other.folder_)), readOnlyViews_(other.readOnlyViews_) {
    other.folder_.clear();
    other.readOnlyViews_ = 0;
}

PrivateDisk::~PrivateDisk() {
    if (folder_.empty()) {
        return;
    }
    // Views stack on top of the tmpfs: with two of them, three unmounts are needed.
    for (int mounts = readOnlyViews_ + 1; mounts > 0; --mounts) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

void PrivateDisk::fill() {
    const std::filesystem::path filler = folder_ / kFiller;
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error(failure("creating the filler"));
    }
    const std::vector<char> block(4096, 'x');
    // Whole blocks first, then single bytes for the last partial page.
    for (std::size_t size : {block.size(), std::size_t{1}}) {
        while (::write(fd, block.data(), size) > 0) {
        }
    }
    // Kept at once, since close() may change errno; it is put back below because failure() reads
    // it.
    const int full = errno;
    ::close(fd);
    if (full != ENOSPC) {
        errno = full;
        throw std::runtime_error(failure("filling the disk"));
    }
}

void PrivateDisk::makeRoom() {
    std::filesystem::remove(folder_ / kFiller);
}

// A read-only view bound over the folder: files the game already holds open for writing (its
// databases) keep working through the mount beneath, as they would on a phone whose storage
// turned read-only under a running app, while every new file fails.
void PrivateDisk::makeReadOnly() {
    // Linux ignores the read-only flag on the bind call itself, so a second, remounting call has
    // to set it.
    if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
            0) {
        throw std::runtime_error(failure("binding a read-only view"));
    }
    readOnlyViews_ += 1;
}

void PrivateDisk::makeWritable() {
    // The count drops only after an unmount succeeded, so when this throws, the destructor still
    // knows how many mounts remain. Without MNT_DETACH the unmount fails while a file is open
    // through the view.
    for (; readOnlyViews_ > 0; --readOnlyViews_) {
        if (::umount2(folder_.c_str(), 0) != 0) {
            throw std::runtime_error(failure("removing the read-only view"));
        }
    }
}

}  // namespace reliability
