#include "platform/engine/SqliteDb.hpp"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/DamagedFile.hpp"
#include "platform/engine/Log.hpp"

namespace engine {
namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::vector<std::string> rowsOf(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw DatabaseError("prepare: " + std::string(sqlite3_errmsg(db)));
    }
    StatementHandle stmt(raw);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i) {
            const unsigned char* text = sqlite3_column_text(stmt.get(), i);
            row += text != nullptr ? reinterpret_cast<const char*>(text) : "";
            row += '|';
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string sqlName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

// Each table the schema makes, column by column (name, type, not-null, key), as a fresh
// in-memory database built from the same text has them.
std::vector<std::pair<std::string, std::vector<std::string>>> expectedTables(
    std::string_view schema) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle memory(raw);
    std::string text(schema);
    if (memory == nullptr ||
        sqlite3_exec(memory.get(), text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError("the schema does not build an empty database");
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    for (std::string row : rowsOf(memory.get(),
                                  "SELECT name FROM sqlite_master WHERE type = 'table'"
                                  " AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
        row.pop_back();  // the column separator
        tables.emplace_back(row, rowsOf(memory.get(), "PRAGMA table_info(" + sqlName(row) + ")"));
    }
    return tables;
}

}  // namespace

// Another program's file, or one of ours from a build with other columns, opens as a database
// and passes its integrity check, yet every statement of ours would fail on it.
bool SqliteDb::holdsSchema(std::string_view schema, std::string& error) const {
    for (const auto& [table, columns] : expectedTables(schema)) {
        const auto found = rowsOf(db_, "PRAGMA table_info(" + sqlName(table) + ")");
        // A table not there yet is made by the schema; one that is there must be ours.
        if (!found.empty() && found != columns) {
            error = "its table \"" + table + "\" has other columns than the game's";
            return false;
        }
    }
    return true;
}

SqliteDb::SqliteDb(const std::filesystem::path& path, std::string_view schema, Log* log)
    : path_(path) {
    std::string error;
    const Opening first = tryOpen(schema, error);
    if (first == Opening::Opened) {
        return;
    }
    close();
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        throw DatabaseError("cannot create " + path_.string() + ": " + error);
    }
    // A full disk, a lock held by another process or an I/O error says nothing about the file:
    // only a file that is plainly damaged is moved aside, never an intact one that could not
    // be opened right now.
    if (first != Opening::Damaged) {
        throw DatabaseError("cannot open " + path_.string() + ": " + error);
    }
    std::string moveError;
    setAside_ = DamagedFile::setAside(path_, moveError, {"-wal", "-shm"});
    if (!setAside_) {
        throw DatabaseError("damaged database " + path_.string() + " (" + error +
                            "): " + moveError);
    }
    if (log != nullptr) {
        log->error("damaged database " + path_.string() + " (" + error + ") moved to " +
                   setAside_->string() + "; starting afresh");
    }
    if (tryOpen(schema, error) != Opening::Opened) {
        close();
        throw DatabaseError("cannot create " + path_.string() + ": " + error);
    }
}

SqliteDb::~SqliteDb() {
    close();
}

SqliteDb::Opening SqliteDb::tryOpen(std::string_view schema, std::string& error) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return Opening::Failed;
    }
    sqlite3_busy_timeout(db_, 2000);
    try {
        // quick_check reads every page, so a file of garbage or a torn page is caught here rather
        // than by a later write in the middle of play.
        bool intact = false;
        {
            Statement check(*this, "PRAGMA quick_check");
            intact = check.step() && check.columnText(0) == "ok";
        }
        if (!intact) {
            error = "integrity check failed";
            return Opening::Damaged;
        }
        // Checked before anything is written, so that a file set aside keeps its bytes.
        if (!holdsSchema(schema, error)) {
            return Opening::Damaged;
        }
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec(schema);
    } catch (const DatabaseError& e) {
        error = e.what();
        const int code = sqlite3_errcode(db_);
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Opening::Damaged : Opening::Failed;
    }
    return Opening::Opened;
}

void SqliteDb::close() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqliteDb::fail(std::string_view what) const {
    throw DatabaseError(std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

void SqliteDb::exec(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw DatabaseError(error);
    }
}

SqliteDb::Statement::Statement(SqliteDb& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        db_.fail("prepare");
    }
}

SqliteDb::Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

SqliteDb::Statement& SqliteDb::Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        db_.fail("bind");
    }
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::bind(int index, std::string_view value) {
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        db_.fail("bind");
    }
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) {
        db_.fail("bind");
    }
    return *this;
}

bool SqliteDb::Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        db_.fail("step");
    }
    return false;
}

void SqliteDb::Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t SqliteDb::Statement::columnInt(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

std::string SqliteDb::Statement::columnText(int index) const {
    const unsigned char* text = sqlite3_column_text(stmt_, index);
    int size = sqlite3_column_bytes(stmt_, index);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool SqliteDb::Statement::columnIsNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

}  // namespace engine
