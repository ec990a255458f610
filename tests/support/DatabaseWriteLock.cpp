/*
 * Takes SQLite's write lock through a connection of its own, in a transaction that writes nothing,
 * so the rollback that ends it has nothing to undo. Reads use the same connection, before or after
 * the release. The destructor releases first, then closes.
 */
#include "tests/support/DatabaseWriteLock.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testing_support {

DatabaseWriteLock::DatabaseWriteLock(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        return;
    }
    // IMMEDIATE takes the lock here; a plain BEGIN would wait for the first write.
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    EXPECT_TRUE(held_) << "cannot take the write lock of " << file << ": " << sqlite3_errmsg(db_);
}

DatabaseWriteLock::~DatabaseWriteLock() {
    release();
    sqlite3_close(db_);
}

void DatabaseWriteLock::release() {
    if (held_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }
}

std::optional<std::string> DatabaseWriteLock::committedText(std::string_view key) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT text_value FROM prefs WHERE key = ?1", -1, &statement,
                           nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db_);
        return std::nullopt;
    }
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> text;
    // A missing key and a row holding SQL NULL both give nullopt; a string cannot be built from a
    // null pointer.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return text;
}

}  // namespace testing_support
