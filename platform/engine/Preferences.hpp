#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/engine/SqliteDb.hpp"

namespace engine {

class Log;

// Integers and texts under text keys, kept in an SQLite file. Reads come from memory. A write
// has reached the disk when it returns, except one handed to `setAllInBackground`, which the
// store's writer thread commits a moment later; either way the file takes the writes in the
// order they were made. Keys and values are always bound parameters, so any text is just a key.
class Preferences {
public:
    using Value = std::variant<std::int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    Preferences(const std::filesystem::path& file, Log& log);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    // Commits whatever still waits for the writer thread.
    ~Preferences();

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
    // As `setAll`, but the commit is made on the store's writer thread: a sync to disk takes
    // milliseconds, and far longer on a busy disk, which a frame cannot spare. Reads see the
    // values at once. For what the game fetches again should a crash lose it (the ad file's
    // identifiers, the promotion lists); several groups waiting together share one commit.
    void setAllInBackground(std::vector<Entry> entries);
    // Commits now whatever waits for the writer thread.
    void flush();

    // Every stored preference, ordered by key.
    std::vector<Entry> all() const;
    const SqliteDb& database() const { return db_; }
    // How many writes of this run did not reach the disk, the waiting ones committed first.
    int failedWrites();

private:
    // Writes `entries` after whatever waits, in one transaction. The caller holds `dbMutex_`.
    void commitAfterWaiting(std::vector<Entry> entries);
    void commit(const std::vector<Entry>& entries);
    void upsert(SqliteDb::Statement& statement, std::string_view key, const Value& value);
    void remember(const std::vector<Entry>& entries);
    void writeWaiting(const std::stop_token& stop);

    Log& log_;
    SqliteDb db_;
    std::mutex dbMutex_;  // the connection and `failedWrites_`
    int failedWrites_ = 0;
    mutable std::mutex cacheMutex_;
    std::map<std::string, Value, std::less<>> cache_;
    std::mutex waitingMutex_;
    std::condition_variable_any waitingCame_;
    std::vector<Entry> waiting_;  // in the order they were written
    std::jthread writer_;         // last: stopped and joined before the fields it uses go away
};

}  // namespace engine
