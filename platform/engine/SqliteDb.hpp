#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQLite database file in WAL mode with durable commits. A damaged file (not a database,
// failing its integrity check, or holding our tables with other columns) is moved aside
// (".corrupt-<time>", see DamagedFile) and a fresh one is started, so a damaged store costs its
// values but never stops the game. An intact file that cannot be opened
// right now (a full disk, a lock, an I/O error) stays where it is.
class SqliteDb {
public:
    // `schema` runs on every open (CREATE TABLE IF NOT EXISTS ...). Throws DatabaseError when even
    // a fresh file cannot be created (a missing or read-only folder), or when a file that is not
    // damaged cannot be opened.
    SqliteDb(const std::filesystem::path& path, std::string_view schema, Log* log = nullptr);
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;
    ~SqliteDb();

    void exec(std::string_view sql);
    const std::filesystem::path& path() const { return path_; }
    // The file the damaged database was moved to at open, if it was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

    class Statement {
    public:
        Statement(SqliteDb& db, std::string_view sql);
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        Statement& bind(int index, std::int64_t value);
        Statement& bind(int index, std::string_view value);
        Statement& bindNull(int index);
        // True while there is a row to read.
        bool step();
        void run() {
            while (step()) {
            }
        }
        void reset();

        std::int64_t columnInt(int index) const;
        std::string columnText(int index) const;
        bool columnIsNull(int index) const;

    private:
        SqliteDb& db_;
        sqlite3_stmt* stmt_ = nullptr;
    };

    Statement prepare(std::string_view sql) { return Statement(*this, sql); }

private:
    enum class Opening { Opened, Damaged, Failed };
    Opening tryOpen(std::string_view schema, std::string& error);
    bool holdsSchema(std::string_view schema, std::string& error) const;
    void close();
    [[noreturn]] void fail(std::string_view what) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
