#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The preference store: ints, floats and strings under string keys. Reads come from memory
// (the whole store is read when it is opened); writes stay in memory until Save(), which commits
// every change since the last save to SQLite in one transaction. A crash therefore loses unsaved
// writes but never leaves the store half-written. A scene service.
class Prefs {
 public:
  // Opens (or creates) the store file. A damaged file (one that opens and fails its integrity
  // check, or is not a database) is moved aside (renamed, never deleted) with one log line, and
  // the store starts empty. Any other failure (permissions, a full disk, a read-only folder) keeps
  // the file where it is: the store holds what could be read of it, and every Save() tries the
  // file again. An empty path gives a store that lives in memory only.
  static std::unique_ptr<Prefs> Open(const std::string& path);
  virtual ~Prefs() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Commits the changes since the last save; false (and one log line) when the disk refused.
  virtual bool Save() = 0;
  // Why changes cannot be saved right now, in plain words ("the disk is full"); empty while they
  // can. Set when the file cannot be opened for writing or a save fails, cleared by a good save.
  virtual const std::string& unsavedReason() const = 0;
  // Every key with its value as text and its type ("int", "float", "string"), for dumps.
  struct Entry {
    std::string key;
    std::string type;
    std::string value;
  };
  virtual std::vector<Entry> Entries() const = 0;
};

}  // namespace engine
