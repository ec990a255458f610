#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace testing_support {

// A second connection that holds a database's write lock, as another program or a disk that
// stalls would keep the game's commits waiting. Reads through it see only what was committed.
class DatabaseWriteLock {
public:
    explicit DatabaseWriteLock(const std::filesystem::path& file);
    DatabaseWriteLock(const DatabaseWriteLock&) = delete;
    DatabaseWriteLock& operator=(const DatabaseWriteLock&) = delete;
    ~DatabaseWriteLock();

    void release();
    // The text committed under `key` in the preference table, if there is one.
    std::optional<std::string> committedText(std::string_view key);

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace testing_support
