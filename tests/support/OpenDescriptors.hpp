#pragma once

#include <cstddef>
#include <filesystem>

namespace testing_support {

// The file descriptors this process holds open right now (Linux).
inline std::size_t openDescriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++n;
    }
    return n;
}

}  // namespace testing_support
