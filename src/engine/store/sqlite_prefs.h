#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/result.h"
#include "engine/store/prefs.h"
#include "engine/store/sqlite_handles.h"

namespace engine {

// Prefs kept in one SQLite table (key, type, value). Every row is read at open; reads never touch
// the disk. Changed and deleted keys are remembered, and Save() writes only those, in one
// transaction, in WAL mode with synchronous=FULL so a commit survives a crash and a power loss.
class SqlitePrefs final : public Prefs {
 public:
  // An empty path keeps everything in memory. See Prefs::Open for damaged files.
  static std::unique_ptr<SqlitePrefs> Open(const std::string& path);

 private:
  struct Token {
    explicit Token() = default;
  };

 public:
  // Only Open() can make one (Token is private).
  SqlitePrefs(Token, std::string path) : path_(std::move(path)) {}
  ~SqlitePrefs() override = default;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;
  std::vector<Entry> Entries() const override;

  // True when changes reach a file (false for a memory store or when no file could be opened).
  bool persistent() const { return static_cast<bool>(db_); }
  const std::string& unsavedReason() const override { return unsavedReason_; }
  const std::string& path() const { return path_; }

 private:
  // Stored in the table's `type` column; the numbers are part of the file format.
  enum class Type : int { Int = 0, Float = 1, String = 2 };
  using Value = std::variant<int, float, std::string>;

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  // What reading the file found: its content sound, or wrong (`damage` says how), in which case
  // it is moved aside. A failure is the moment rather than the file (a permission, a full disk):
  // the file then stays where it is.
  struct Health {
    std::string damage;
    bool sound() const { return damage.empty(); }
  };
  Result<Health> OpenFile(bool loadRows = true);
  Result<void> ReadOnlyCopy();
  bool Reopen();
  std::string PlainReason(const std::string& reason) const;
  Result<Health> LoadRows();
  int PrepareStatements();
  void CloseFile();
  void SetHandsOff(bool on);
  Result<void> WriteChanges();

  template <typename T>
  const T* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  void MarkChanged(std::string_view key);

  std::string path_;
  ValueMap values_;
  // Keys set or deleted since the last save; a key absent from values_ is to be deleted.
  KeySet changed_;
  // DeleteAll() since the last save: the table is emptied before changed_ is written.
  bool clearAll_ = false;
  // Why changes cannot reach the file now (empty while they can), and whether the last try failed.
  std::string unsavedReason_;
  bool failing_ = false;

  // The statements come after the connection so they are finalized before it closes.
  SqliteDatabase db_;
  SqliteStatement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
};

}  // namespace engine
