#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

// The folder of cached promotion images, kept within a number of files and a number of bytes:
// the ad file decides how many images there are, so without a bound it could fill the disk.
class PromoCache {
public:
    struct Limits {
        std::size_t maxFiles = 32;
        std::uintmax_t maxBytes = 16u * 1024u * 1024u;
    };

    explicit PromoCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Removes the oldest files (by modification time; names break ties) until the folder is
    // within the limits, never the file named `keep`. Returns the names removed.
    std::vector<std::string> trim(const Limits& limits, std::string_view keep) const;

private:
    std::filesystem::path folder_;
};

}  // namespace ads
