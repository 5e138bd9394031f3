#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine {

// Owns a prepared statement. Move-only; finalized on destruction.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(SqliteStatement&& o) noexcept : stmt_(o.stmt_) { o.stmt_ = nullptr; }
  SqliteStatement& operator=(SqliteStatement&& o) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement() { sqlite3_finalize(stmt_); }

  // Returns the SQLite result code; the statement stays empty on failure.
  int Prepare(sqlite3* db, std::string_view sql);
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  // Makes the statement ready for its next run with fresh bindings.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  int Step() { return sqlite3_step(stmt_); }
  // Runs a statement that returns no rows and resets it; SQLITE_DONE on success.
  int Run();

  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
  void BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Owns a connection. Statements must be destroyed first; close_v2 tolerates a late one anyway.
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase() { Close(); }

  // Returns the SQLite result code; on failure the connection is closed again.
  int Open(const std::string& path, int flags);
  void Close();
  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  std::string ErrorText() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

  // Runs one statement and returns the first column of its first row (PRAGMA answers), or the
  // empty text when it has none. `rc` receives the SQLite result code.
  std::string QueryText(std::string_view sql, int& rc);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine
