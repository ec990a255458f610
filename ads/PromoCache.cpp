/*
 * Brings a folder within a file count and a byte total by deleting from the oldest end. Each call
 * lists the folder afresh, sorts it by age and walks it once, lowering both totals with every file
 * that goes.
 */
#include "ads/PromoCache.hpp"

#include <algorithm>
#include <system_error>

namespace ads {
namespace {

struct CachedFile {
    std::filesystem::file_time_type written;
    std::string name;
    std::uintmax_t bytes = 0;
};

std::vector<CachedFile> filesIn(const std::filesystem::path& folder) {
    std::vector<CachedFile> files;
    std::error_code error;
    // A folder that cannot be opened gives an empty range here, so there is nothing to trim.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored)) {
            continue;
        }
        files.push_back({entry.last_write_time(ignored), entry.path().filename().string(),
                         entry.file_size(ignored)});
    }
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) {
        return a.written != b.written ? a.written < b.written : a.name < b.name;
    });
    return files;
}

}  // namespace

// With room for two files and a, b, c from oldest to newest, keeping "a" passes over it, removes b
// and stops at two.
std::vector<std::string> PromoCache::trim(const Limits& limits, std::string_view keep) const {
    std::vector<CachedFile> files = filesIn(folder_);
    std::uintmax_t bytes = 0;
    for (const CachedFile& file : files) {
        bytes += file.bytes;
    }
    std::size_t count = files.size();
    std::vector<std::string> removed;
    for (const CachedFile& file : files) {
        if (count <= limits.maxFiles && bytes <= limits.maxBytes) {
            break;
        }
        std::error_code error;
        // A file that stays, kept or not removable, still counts in both totals, so a newer one
        // goes in its place.
        if (file.name == keep || !std::filesystem::remove(folder_ / file.name, error)) {
            continue;
        }
        --count;
        bytes -= file.bytes;
        removed.push_back(file.name);
    }
    return removed;
}

}  // namespace ads
