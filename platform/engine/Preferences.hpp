#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/SqliteDb.hpp"

namespace engine {

class Log;

// Integers and texts under text keys, kept in an SQLite file and written through at once.
// Keys and values are always bound parameters, so any text is just a key.
class Preferences {
public:
    using Value = std::variant<std::int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    Preferences(const std::filesystem::path& file, Log& log);

    // An absent key, or one that holds a text, reads as `absent`.
    std::int32_t getInt(std::string_view key, std::int32_t absent = 0) const;
    // An absent key, or one that holds an integer, reads as the empty text.
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    // Writes every entry in one transaction: one commit (one sync to disk) for all of them, so
    // a group of keys that belong together lands whole or not at all.
    void setAll(const std::vector<Entry>& entries);

    // Every stored preference, ordered by key.
    std::vector<Entry> all() const;
    const SqliteDb& database() const { return db_; }
    // How many writes of this run did not reach the disk.
    int failedWrites() const {
        std::lock_guard lock(mutex_);
        return failedWrites_;
    }

private:
    void write(std::string_view key, Value value);
    void upsert(SqliteDb::Statement& statement, std::string_view key, const Value& value);
    void remember(std::string_view key, Value value);

    Log& log_;
    SqliteDb db_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> cache_;
    int failedWrites_ = 0;
};

}  // namespace engine
