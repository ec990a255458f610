#include "platform/engine/Preferences.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.hpp"

namespace engine {
namespace {
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";
}  // namespace

Preferences::Preferences(const std::filesystem::path& file, Log& log)
    : log_(log), db_(file, kSchema, &log) {
    auto rows = db_.prepare("SELECT key, int_value, text_value FROM prefs");
    while (rows.step()) {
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

std::int32_t Preferences::getInt(std::string_view key, std::int32_t absent) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        return absent;
    }
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : absent;
}

std::string Preferences::getString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        return {};
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string();
}

bool Preferences::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return cache_.find(key) != cache_.end();
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    write(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

namespace {
constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET int_value = ?2, text_value = ?3";
}  // namespace

void Preferences::write(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    try {
        auto statement = db_.prepare(kUpsert);
        upsert(statement, key, value);
    } catch (const DatabaseError& e) {
        // The value still holds for this run; the game goes on and the next write tries again.
        ++failedWrites_;
        log_.error("preference " + std::string(key) + " not saved to " + db_.path().string() +
                   ": " + e.what());
    }
    remember(key, std::move(value));
}

void Preferences::setAll(const std::vector<Entry>& entries) {
    std::lock_guard lock(mutex_);
    try {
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
        // As with a single write: the values hold for this run.
        ++failedWrites_;
        log_.error(std::to_string(entries.size()) + " preferences not saved to " +
                   db_.path().string() + ": " + e.what());
    }
    for (const Entry& entry : entries) {
        remember(entry.key, entry.value);
    }
}

void Preferences::upsert(SqliteDb::Statement& statement, std::string_view key, const Value& value) {
    statement.bind(1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        statement.bind(2, std::int64_t{*i}).bindNull(3);
    } else {
        statement.bindNull(2).bind(3, std::get<std::string>(value));
    }
    statement.run();
}

void Preferences::remember(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

std::vector<Preferences::Entry> Preferences::all() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    entries.reserve(cache_.size());
    for (const auto& [key, value] : cache_) {
        entries.push_back({key, value});
    }
    return entries;
}

}  // namespace engine
