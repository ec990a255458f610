/*
 * Renames a file and its side files out of the way, then deletes the oldest of the copies gathered
 * beside it. The folder listing is the only record of earlier copies: their names are parsed back
 * into a stamp and a counter, and this pair both picks the next free name and decides which copies
 * go. Pruning runs after the rename, so the fresh copy counts among those kept.
 */
#include "platform/engine/DamagedFile.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string copyPrefix(const fs::path& file) {
    return file.filename().string() + ".corrupt-";
}

// "<stamp>" or "<stamp>-<n>" after the prefix, as numbers to sort by; nothing for other names.
std::optional<std::pair<long long, long long>> copyOrder(std::string_view rest) {
    long long stamp = 0;
    // A name without a counter counts as number 1, so "100" gives (100, 1) and sorts before
    // "100-2".
    long long n = 1;
    const char* end = rest.data() + rest.size();
    auto [stop, error] = std::from_chars(rest.data(), end, stamp);
    if (error != std::errc() || stop == rest.data()) {
        return std::nullopt;
    }
    if (stop != end) {
        if (*stop != '-') {
            return std::nullopt;
        }
        auto [last, error2] = std::from_chars(stop + 1, end, n);
        // The counter must reach the end of the name, so a side file such as "100-wal" is not
        // taken for a copy of its own.
        if (error2 != std::errc() || last != end) {
            return std::nullopt;
        }
    }
    return std::pair{stamp, n};
}

void removeWithSides(const fs::path& copy, std::initializer_list<std::string_view> sideSuffixes) {
    std::error_code ignored;
    fs::remove(copy, ignored);
    for (std::string_view suffix : sideSuffixes) {
        fs::remove(fs::path(copy.string() + std::string(suffix)), ignored);
    }
}

using CopyOrder = std::pair<long long, long long>;

// The copies beside the file, oldest first.
std::vector<std::pair<CopyOrder, fs::path>> copiesOf(const fs::path& file) {
    const std::string prefix = copyPrefix(file);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::vector<std::pair<CopyOrder, fs::path>> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        if (auto order = copyOrder(std::string_view(name).substr(prefix.size()))) {
            copies.emplace_back(*order, entry.path());
        }
    }
    // The pairs compare as numbers: (100, 10) comes after (100, 9), where sorting by name would
    // put it before.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// A name after every copy of this second, so that it sorts as the newest even when older
// copies of the same second have been pruned.
fs::path freeCopyName(const fs::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    long long last = 0;
    for (const auto& [order, path] : copiesOf(file)) {
        if (order.first == stamp) {
            last = std::max(last, order.second);
        }
    }
    const std::string base = file.string() + ".corrupt-" + std::to_string(stamp);
    // With 100-2 and 100-3 left in second 100, last is 3 and the new name ends in 100-4.
    return last == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(last + 1));
}

void pruneOldCopies(const fs::path& file, std::initializer_list<std::string_view> sideSuffixes) {
    const auto copies = copiesOf(file);
    // With five copies and three kept, i takes 0 and 1, the two oldest. Adding on the left avoids
    // an unsigned subtraction that would wrap when fewer than three exist.
    for (std::size_t i = 0; i + DamagedFile::kCopiesKept < copies.size(); ++i) {
        removeWithSides(copies[i].second, sideSuffixes);
    }
}

}  // namespace

std::optional<fs::path> DamagedFile::setAside(
    const fs::path& file, std::string& error,
    std::initializer_list<std::string_view> sideSuffixes) {
    const fs::path copy = freeCopyName(file);
    std::error_code ec;
    fs::rename(file, copy, ec);
    // Side files are touched only after the main file has moved, so a failure here leaves the
    // whole set in place.
    if (ec) {
        error = "cannot move " + file.string() + " to " + copy.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : sideSuffixes) {
        const fs::path side(file.string() + std::string(suffix));
        if (fs::exists(side, ec)) {
            fs::rename(side, fs::path(copy.string() + std::string(suffix)), ec);
        }
    }
    pruneOldCopies(file, sideSuffixes);
    return copy;
}

}  // namespace engine
