/*
 * Keeps integer and text preferences in a memory cache backed by an SQLite table. The constructor
 * fills the cache, getters read only the cache, and setters update it before the table, so a new
 * value can be read at once. Entries are committed on the calling thread or left in waiting_ for a
 * background writer; both ways go through commitAfterWaiting with dbMutex_ held. cacheMutex_
 * guards the cache, waitingMutex_ the waiting entries, dbMutex_ the connection and the failure
 * count. Where two are held together, dbMutex_ comes before waitingMutex_.
 */
#include "platform/engine/Preferences.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/engine/Log.hpp"

namespace engine {
namespace {
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";
constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET int_value = ?2, text_value = ?3";
}  // namespace

Preferences::Preferences(const std::filesystem::path& file, Log& log)
    : log_(log), db_(file, kSchema, &log) {
    auto rows = db_.prepare("SELECT key, int_value, text_value FROM prefs");
    while (rows.step()) {
        // A null text column marks an integer entry; upsert leaves exactly one of the two value
        // columns null.
        if (rows.columnIsNull(2)) {
            // Another program may have stored a value past 32 bits: it stops at the limit.
            cache_[rows.columnText(0)] = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                rows.columnInt(1), std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max()));
        } else {
            cache_[rows.columnText(0)] = rows.columnText(2);
        }
    }
}

Preferences::~Preferences() {
    if (writer_.joinable()) {
        // The writer must end before the members it uses are destroyed. The stop request wakes it
        // if it is waiting.
        writer_.request_stop();
        writer_.join();
    }
    flush();
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t absent) const {
    std::lock_guard lock(cacheMutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        return absent;
    }
    // A key stored with the other type reads as absent here, though hasKey still reports it.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : absent;
}

std::string Preferences::getString(std::string_view key) const {
    std::lock_guard lock(cacheMutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        return {};
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string();
}

bool Preferences::hasKey(std::string_view key) const {
    std::lock_guard lock(cacheMutex_);
    return cache_.find(key) != cache_.end();
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    setAll({{std::string(key), value}});
}

void Preferences::setString(std::string_view key, std::string_view value) {
    setAll({{std::string(key), std::string(value)}});
}

void Preferences::setAll(const std::vector<Entry>& entries) {
    remember(entries);
    std::lock_guard lock(dbMutex_);
    commitAfterWaiting(entries);
}

void Preferences::setAllInBackground(std::vector<Entry> entries) {
    remember(entries);
    std::lock_guard lock(waitingMutex_);
    std::move(entries.begin(), entries.end(), std::back_inserter(waiting_));
    // The thread starts with the first background write, so a store that never uses one has no
    // writer to join.
    if (!writer_.joinable()) {
        writer_ = std::jthread([this](const std::stop_token& stop) { writeWaiting(stop); });
    }
    waitingCame_.notify_one();
}

void Preferences::flush() {
    std::lock_guard lock(dbMutex_);
    commitAfterWaiting({});
}

int Preferences::failedWrites() {
    std::lock_guard lock(dbMutex_);
    // Commits what waits first, so the count includes its failure. A failed batch counts once,
    // however many entries it held.
    commitAfterWaiting({});
    return failedWrites_;
}

void Preferences::writeWaiting(const std::stop_token& stop) {
    while (true) {
        {
            std::unique_lock lock(waitingMutex_);
            // The wait returns false only when a stop was requested and nothing waits, so entries
            // queued before the stop are still written.
            if (!waitingCame_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
                return;
            }
        }
        // waitingMutex_ is already released here. Holding it while waiting for dbMutex_ could
        // deadlock with commitAfterWaiting, which takes them in the opposite order.
        std::lock_guard lock(dbMutex_);
        commitAfterWaiting({});
    }
}

// Whoever holds the connection commits what waits before its own writes, so a key written in the
// background and then at once keeps the later value on disk too.
void Preferences::commitAfterWaiting(std::vector<Entry> entries) {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(waitingMutex_);
        // Takes the whole queue in one step, so the lock is not held during the disk write.
        batch.swap(waiting_);
    }
    std::move(entries.begin(), entries.end(), std::back_inserter(batch));
    if (!batch.empty()) {
        commit(batch);
    }
}

void Preferences::commit(const std::vector<Entry>& entries) {
    try {
        // Takes the write lock at the start, so a busy database fails here, outside the inner try,
        // where there is no transaction to roll back.
        db_.exec("BEGIN IMMEDIATE");
        try {
            auto statement = db_.prepare(kUpsert);
            for (const Entry& entry : entries) {
                upsert(statement, entry.key, entry.value);
                statement.reset();
            }
            db_.exec("COMMIT");
        } catch (const DatabaseError&) {
            db_.exec("ROLLBACK");
            throw;
        }
    } catch (const DatabaseError& e) {
        // The values still hold for this run; the game goes on and the next write tries again.
        ++failedWrites_;
        const std::string what = entries.size() == 1
                                     ? "preference " + entries.front().key
                                     : std::to_string(entries.size()) + " preferences";
        log_.error(what + " not saved to " + db_.path().string() + ": " + e.what());
    }
}

void Preferences::upsert(SqliteDb::Statement& statement, std::string_view key, const Value& value) {
    statement.bind(1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        // Binds both value columns each time, so a key that changes type does not keep its old
        // value in the other column.
        statement.bind(2, std::int64_t{*i}).bindNull(3);
    } else {
        statement.bindNull(2).bind(3, std::get<std::string>(value));
    }
    statement.run();
}

void Preferences::remember(const std::vector<Entry>& entries) {
    std::lock_guard lock(cacheMutex_);
    for (const Entry& entry : entries) {
        auto it = cache_.find(entry.key);
        if (it == cache_.end()) {
            cache_.emplace(entry.key, entry.value);
        } else {
            it->second = entry.value;
        }
    }
}

std::vector<Preferences::Entry> Preferences::all() const {
    std::lock_guard lock(cacheMutex_);
    std::vector<Entry> entries;
    entries.reserve(cache_.size());
    for (const auto& [key, value] : cache_) {
        entries.push_back({key, value});
    }
    return entries;
}

}  // namespace engine
