#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace reliability {

// A small tmpfs mounted over a folder in a mount namespace of this process's own, so that a
// test can fill it up or make it read-only as a real disk would be, even when running as root
// (for whom file permissions stop nothing). Meant for a forked child: the namespace and the
// mount go away with the process.
class PrivateDisk {
public:
    // Mounts a tmpfs of `bytes` over `folder` (created when missing). Absent, with `why` set,
    // when this process may not make mount namespaces or mount file systems.
    static std::optional<PrivateDisk> mount(const std::filesystem::path& folder, std::size_t bytes,
                                            std::string& why);

    // Why this machine cannot give a test a private disk (tried in a throw-away child); empty
    // when it can.
    static std::string unavailable();

    PrivateDisk(PrivateDisk&& other) noexcept;
    PrivateDisk& operator=(PrivateDisk&&) = delete;
    PrivateDisk(const PrivateDisk&) = delete;
    PrivateDisk& operator=(const PrivateDisk&) = delete;
    ~PrivateDisk();

    const std::filesystem::path& folder() const { return folder_; }

    // Writes a filler file until the disk has no room left.
    void fill();
    // Removes the filler.
    void makeRoom();
    void makeReadOnly();
    void makeWritable();

private:
    explicit PrivateDisk(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
    int readOnlyViews_ = 0;
};

}  // namespace reliability
