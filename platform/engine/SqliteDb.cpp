#include "platform/engine/SqliteDb.hpp"

#include <sqlite3.h>

#include <chrono>
#include <string>

#include "platform/engine/Log.hpp"

namespace engine {
namespace {

std::filesystem::path asidePath(const std::filesystem::path& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    return std::filesystem::path(path.string() + ".corrupt-" + std::to_string(stamp));
}

void moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ignored;
    std::filesystem::rename(from, to, ignored);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side(from.string() + suffix);
        if (std::filesystem::exists(side, ignored)) {
            std::filesystem::rename(side, std::filesystem::path(to.string() + suffix), ignored);
        }
    }
}

}  // namespace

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
    setAside_ = asidePath(path_);
    moveAside(path_, *setAside_);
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
