/*
 * Ties the abstract store to SQLite, so callers need only Prefs.
 */
#include "engine/store/prefs.h"

#include "engine/store/sqlite_prefs.h"

namespace engine {

std::unique_ptr<Prefs> Prefs::Open(const std::string& path) {
  return SqlitePrefs::Open(path);
}

}  // namespace engine
