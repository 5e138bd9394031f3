#include "engine/store/sqlite_prefs.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/core/float_text.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Codes that say the file's content is wrong. Others (busy, locked, read-only, disk full, I/O)
// describe the moment rather than the file; moving a healthy store aside for them would lose
// the player's progress, so the file is left in place and the session runs from memory.
bool IsDamageCode(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
         primary == SQLITE_ERROR;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Why a file is not sound or cannot be read: damage when the code says the content is wrong.
template <typename Health>
Result<Health> Classify(int rc, std::string reason) {
  if (IsDamageCode(rc)) return Health{std::move(reason)};
  return Error(std::move(reason));
}

// Renames the store and its WAL companions aside (never deletes them: the player's progress may
// still be recoverable by hand). Returns the new name, or empty when the rename failed.
std::string MoveAside(const std::string& path) {
  std::string base = path + ".damaged-" + UtcStamp();
  std::string aside = base;
  for (int n = 2; FileExists(aside) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
  if (FileExists(path) && std::rename(path.c_str(), aside.c_str()) != 0) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string companion = path + suffix;
    if (FileExists(companion)) std::rename(companion.c_str(), (aside + suffix).c_str());
  }
  return aside;
}

bool HasDatabaseHeader(const std::string& path) {
  static constexpr char MAGIC[16] = "SQLite format 3";  // with its terminating NUL
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;  // unreadable: let SQLite report why
  char head[16] = {};
  std::size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // An empty file is a valid, empty database.
  return n == 0 || (n == sizeof head && std::memcmp(head, MAGIC, sizeof head) == 0);
}

std::string FloatText(float value) {
  return ShortestText(value);
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path) {
  auto prefs = std::make_unique<SqlitePrefs>(Token{}, path);
  if (path.empty()) return prefs;

  Result<Health> opened = prefs->OpenFile();
  if (opened && !opened->sound()) {
    const std::string& reason = opened->damage;
    prefs->CloseFile();
    prefs->values_.clear();
    std::string aside = MoveAside(path);
    if (aside.empty()) {
      Log::Error("preference store " + path + " is damaged (" + reason +
                 ") and could not be moved aside; keeping preferences in memory only");
      return prefs;
    }
    Result<Health> fresh = prefs->OpenFile();
    if (fresh && fresh->sound()) {
      Log::Warning("preference store " + path + " is damaged (" + reason + "); moved it to " + aside +
                   " and started empty");
      return prefs;
    }
    prefs->CloseFile();
    prefs->values_.clear();
    Log::Error("preference store " + path + " is damaged (" + reason + "), moved it to " + aside +
               ", and cannot create a new one (" + (fresh ? fresh->damage : fresh.error()) +
               "); keeping preferences in memory only");
    return prefs;
  }
  if (!opened) {
    // Not damage: a full disk, a read-only folder, a permission. The file stays where it is, the
    // session plays from what can be read of it, and every save tries the file again.
    const std::string& reason = opened.error();
    prefs->CloseFile();
    prefs->unsavedReason_ = prefs->PlainReason(reason);
    std::string copy;
    if (prefs->values_.empty() && FileExists(path)) {
      Result<void> copied = prefs->ReadOnlyCopy();
      copy = copied ? "playing from a read-only copy of its " + std::to_string(prefs->values_.size()) +
                          " value(s)"
                    : "its values cannot be read either (" + copied.error() + ")";
    } else {
      copy = "keeping its " + std::to_string(prefs->values_.size()) + " value(s) in memory";
    }
    Log::Error("cannot open preference store " + path + " for writing: " + prefs->unsavedReason_ + " (" +
               reason + "); " + copy + "; saves will be tried again");
  }
  return prefs;
}

// Why nothing can be saved, in the player's words. SQLite's texts ("unable to open database
// file") do not tell a full disk from a read-only folder; the folder itself does.
std::string SqlitePrefs::PlainReason(const std::string& reason) const {
  std::string folder =
      path_.substr(0, path_.find_last_of('/') == std::string::npos ? 0 : path_.find_last_of('/'));
  if (folder.empty()) folder = ".";
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) == 0) {
    if (fs.f_flag & ST_RDONLY) return "the data folder is read-only";
    if (fs.f_bavail == 0) return "the disk is full";
  }
  auto has = [&](const char* word) { return reason.find(word) != std::string::npos; };
  if (has("full")) return "the disk is full";
  if (has("readonly") || has("read-only") || ::access(folder.c_str(), W_OK) != 0)
    return "the data folder is read-only";
  if (FileExists(path_) && ::access(path_.c_str(), R_OK | W_OK) != 0)
    return "the store file may not be changed";
  return reason;
}

// Reads every row through a connection that writes nothing: first a plain read-only one (which
// still sees the WAL's commits), then, where even that needs a file it cannot create, the file
// alone as it stands.
Result<void> SqlitePrefs::ReadOnlyCopy() {
  std::string reason;
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    std::string uri = "file:" + path_ + mode;
    int rc = db_.Open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) {
      reason = sqlite3_errstr(rc);
      continue;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    Result<Health> loaded = LoadRows();
    CloseFile();
    if (loaded && loaded->sound()) return {};
    reason = loaded ? loaded->damage : loaded.error();
  }
  values_.clear();
  return Error(reason);
}

Result<SqlitePrefs::Health> SqlitePrefs::OpenFile(bool loadRows) {
  const bool existed = FileExists(path_);
  // Garbage is recognised before SQLite sees it: SQLite would otherwise open and then delete
  // the -wal file beside it, which may hold the last commits.
  if (existed && !HasDatabaseHeader(path_)) return Health{"not a database"};
  int rc = db_.Open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  if (rc != SQLITE_OK) {
    // Only a file that opens and then fails its checks is damaged; one that cannot be opened at
    // all (permissions, a full disk, a folder in its place) is kept as it is.
    return Classify<Health>(rc, sqlite3_errstr(rc));
  }
  sqlite3_busy_timeout(db_.get(), BUSY_TIMEOUT_MS);
  sqlite3_extended_result_codes(db_.get(), 1);
  // Until the file has passed its checks, closing must change nothing on disk: no checkpoint
  // into a damaged file and no removal of its WAL, so what is moved aside is what was there.
  SetHandsOff(true);

  auto classify = [&](int code, const std::string& what) {
    return Classify<Health>(code, what + ": " + db_.ErrorText());
  };

  std::string check = db_.QueryText("PRAGMA quick_check", rc);
  // The first read of the file: a code that is no damage (a read-only folder keeps the WAL's files
  // from being made) says the file could not be read, not that it failed the check.
  if (rc != SQLITE_OK) return classify(rc, IsDamageCode(rc) ? "integrity check failed" : "cannot read it");
  if (check != "ok") return Health{"integrity check: " + check};
  // A table named prefs with other columns is some other program's database; find out before
  // anything is written to it.
  std::string tables =
      db_.QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", rc);
  if (rc != SQLITE_OK) return classify(rc, "cannot read the schema");
  if (tables != "0") {
    SqliteStatement probe;
    rc = probe.Prepare(db_.get(), "SELECT key, type, value FROM prefs LIMIT 0");
    if (rc != SQLITE_OK) return classify(rc, "unexpected table layout");
  }
  if (loadRows) {
    Result<Health> loaded = LoadRows();
    if (!loaded || !loaded->sound()) return loaded;
  }

  std::string mode = db_.QueryText("PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) return classify(rc, "cannot set the journal mode");
  // WAL needs shared memory; where the file system lacks it, the rollback journal with EXTRA
  // gives the same guarantee against power loss.
  db_.QueryText(mode == "wal" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA", rc);
  if (rc != SQLITE_OK) return classify(rc, "cannot set the sync mode");

  // A rowid table: progress strings run to kilobytes, and WITHOUT ROWID tables are slow with
  // rows that large (a save of 300 such keys took twice as long).
  SqliteStatement create;
  rc = create.Prepare(
      db_.get(),
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
  if (rc == SQLITE_OK) rc = create.Run();
  if (rc != SQLITE_DONE) return classify(rc, "cannot create the table");
  rc = PrepareStatements();
  if (rc != SQLITE_OK) return classify(rc, "cannot prepare statements");
  SetHandsOff(false);
  return Health{};
}

void SqlitePrefs::SetHandsOff(bool on) {
  int flag = on ? 1 : 0;
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
  sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

int SqlitePrefs::PrepareStatements() {
  struct {
    SqliteStatement* stmt;
    const char* sql;
  } const statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const auto& s : statements) {
    int rc = s.stmt->Prepare(db_.get(), s.sql);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

Result<SqlitePrefs::Health> SqlitePrefs::LoadRows() {
  values_.clear();
  int tablesRc;
  if (db_.QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tablesRc) ==
      "0")
    return Health{};  // a new file
  SqliteStatement select;
  if (int prepared = select.Prepare(db_.get(), "SELECT key, type, value FROM prefs"); prepared != SQLITE_OK)
    return Classify<Health>(prepared, "cannot read the table: " + db_.ErrorText());
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    std::string key(select.ColumnText(0));
    switch (static_cast<Type>(sqlite3_column_int(select.get(), 1))) {
      case Type::Int: {
        // Written as 32 bits, but another writer (or a damaged row) may hold more: clamped, not cut.
        const sqlite3_int64 wide = sqlite3_column_int64(select.get(), 2);
        const int value = static_cast<int>(std::clamp<sqlite3_int64>(wide, INT_MIN, INT_MAX));
        if (value != wide)
          Log::Warning("preference store: \"" + key + "\" holds " + std::to_string(wide) +
                       ", outside the range of a stored int; read as " + std::to_string(value));
        values_.emplace(std::move(key), value);
        break;
      }
      case Type::Float:
        // SQLite stores NaN as NULL.
        values_.emplace(std::move(key), sqlite3_column_type(select.get(), 2) == SQLITE_NULL
                                            ? std::numeric_limits<float>::quiet_NaN()
                                            : static_cast<float>(sqlite3_column_double(select.get(), 2)));
        break;
      case Type::String:
        values_.emplace(std::move(key), std::string(select.ColumnText(2)));
        break;
      default:
        break;  // a type this version does not know: left in the file, untouched
    }
  }
  if (rc != SQLITE_DONE) {
    values_.clear();  // never half a store
    return Classify<Health>(rc, "cannot read the table: " + db_.ErrorText());
  }
  return Health{};
}

void SqlitePrefs::CloseFile() {
  for (SqliteStatement* s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_})
    *s = SqliteStatement();
  db_.Close();
}

template <typename T>
const T* SqlitePrefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int SqlitePrefs::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float SqlitePrefs::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void SqlitePrefs::MarkChanged(std::string_view key) {
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void SqlitePrefs::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  MarkChanged(key);
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
  Put(key, value);
}
void SqlitePrefs::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* s = std::get_if<std::string>(&it->second)) {
      s->assign(value);  // keeps the buffer
      MarkChanged(key);
      return;
    }
  }
  Put(key, std::string(value));
}

bool SqlitePrefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkChanged(key);
}

void SqlitePrefs::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearAll_ = true;
}

Result<void> SqlitePrefs::WriteChanges() {
  if (begin_.Run() != SQLITE_DONE) return Error(db_.ErrorText());
  bool ok = !clearAll_ || eraseAll_.Run() == SQLITE_DONE;
  for (auto c = changed_.begin(); ok && c != changed_.end(); ++c) {
    auto it = values_.find(*c);
    if (it == values_.end()) {
      erase_.BindText(1, *c);
      ok = erase_.Run() == SQLITE_DONE;
      continue;
    }
    upsert_.BindText(1, *c);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) {
            upsert_.BindInt(2, static_cast<int>(Type::Int));
            upsert_.BindInt(3, v);
          } else if constexpr (std::is_same_v<T, float>) {
            upsert_.BindInt(2, static_cast<int>(Type::Float));
            upsert_.BindDouble(3, static_cast<double>(v));
          } else {
            upsert_.BindInt(2, static_cast<int>(Type::String));
            upsert_.BindText(3, v);
          }
        },
        it->second);
    ok = upsert_.Run() == SQLITE_DONE;
  }
  if (ok) ok = commit_.Run() == SQLITE_DONE;
  if (ok) return {};
  Error failed(db_.ErrorText());
  // A failed COMMIT may already have rolled back; only an open transaction needs it.
  if (!sqlite3_get_autocommit(db_.get())) rollback_.Run();
  return failed;
}

bool SqlitePrefs::Save() {
  if (changed_.empty() && !clearAll_) return true;
  if (path_.empty()) {
    changed_.clear();
    clearAll_ = false;
    return true;
  }
  if (!db_ && !Reopen()) return false;
  if (Result<void> written = WriteChanges(); !written) {
    // The changes stay pending, so the next Save() tries them again.
    if (unsavedReason_.empty() || !failing_)
      Log::Error("cannot save preferences to " + path_ + ": " + written.error() +
                 "; the next save tries again");
    failing_ = true;
    unsavedReason_ = PlainReason(written.error());
    return false;
  }
  if (failing_ || !unsavedReason_.empty()) Log::Info("preferences saved to " + path_ + " again");
  failing_ = false;
  unsavedReason_.clear();
  changed_.clear();
  clearAll_ = false;
  return true;
}

// A store that could not be opened for writing is tried again at every save. Rows are not read
// again: what this session read (or, when nothing could be read, what it changed) is written over
// the file key by key, so keys the session never touched keep their stored values.
bool SqlitePrefs::Reopen() {
  Result<Health> opened = OpenFile(false);
  if (opened && opened->sound()) {
    Log::Info("preference store " + path_ + " opened for writing");
    return true;
  }
  const std::string reason = opened ? opened->damage : opened.error();
  CloseFile();
  if (!failing_)
    Log::Error("cannot save preferences: the store " + path_ + " cannot be opened (" + reason + ")");
  failing_ = true;
  unsavedReason_ = PlainReason(reason);
  return false;
}

std::vector<Prefs::Entry> SqlitePrefs::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    Entry e{key, {}, {}};
    if (const int* i = std::get_if<int>(&value)) {
      e.type = "int";
      e.value = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      e.type = "float";
      e.value = FloatText(*f);
    } else {
      e.type = "string";
      e.value = std::get<std::string>(value);
    }
    entries.push_back(std::move(e));
  }
  // Dumps are compared by tests and people: a stable order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

}  // namespace engine
