#pragma once

#include <sqlite3.h>

#include <string>

namespace testing_support {

// The first column of the first row of `sql` on the store file at `path`, read from outside the
// game as a checker would; "" when there is no row, "cannot open" when the file does not open.
inline std::string QueryStore(const std::string& path, const std::string& sql,
                              int openFlags = SQLITE_OPEN_READWRITE) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, openFlags, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    result = "";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace testing_support
