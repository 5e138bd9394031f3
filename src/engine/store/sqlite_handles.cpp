/*
 * Gives each SQLite handle one owner: a held handle is released before another is taken, and
 * errors go back as result codes.
 */
#include "engine/store/sqlite_handles.h"

namespace engine {

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept {
  if (this != &o) {
    sqlite3_finalize(stmt_);
    stmt_ = o.stmt_;
    o.stmt_ = nullptr;
  }
  return *this;
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                            nullptr);
}

int SqliteStatement::Run() {
  int rc = sqlite3_step(stmt_);
  Reset();
  return rc;
}

// The view points into SQLite's own memory and lasts only until the next step, reset or finalize.
std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

int SqliteDatabase::Open(const std::string& path, int flags) {
  Close();
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  // SQLite usually hands out a connection even when opening fails, and it must still be closed.
  if (rc != SQLITE_OK) Close();
  return rc;
}

void SqliteDatabase::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqliteDatabase::QueryText(std::string_view sql, int& rc) {
  SqliteStatement stmt;
  rc = stmt.Prepare(db_, sql);
  if (rc != SQLITE_OK) return {};
  rc = stmt.Step();
  if (rc == SQLITE_ROW) {
    // Copied, since stmt is finalized on return.
    std::string text(stmt.ColumnText(0));
    rc = SQLITE_OK;
    return text;
  }
  // No row is not an error, so callers need only compare with SQLITE_OK.
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return {};
}

}  // namespace engine
