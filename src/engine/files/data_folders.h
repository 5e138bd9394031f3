#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// Where this user's game data and settings live:
//   data:   --data-dir if given, else $XDG_DATA_HOME/hueville, else ~/.local/share/hueville
//   config: $XDG_CONFIG_HOME/hueville, else ~/.config/hueville
//   cache:  DIR/cache with --data-dir, else $XDG_CACHE_HOME/hueville, else ~/.cache/hueville
//           (downloads: anything here can be fetched again)
//   state:  DIR with --data-dir, else $XDG_STATE_HOME/hueville, else ~/.local/state/hueville
//           (the log: worth keeping between runs, not worth a backup)
// Folders are created (owner-only) the first time they are asked for.
class DataFolders {
 public:
  using Environment = std::function<const char*(const char*)>;

  // Reads the process environment. A non-empty `dataDirOverride` is the --data-dir path.
  static DataFolders Resolve(const std::string& dataDirOverride = {});
  // The same with an explicit environment lookup (tests).
  static DataFolders Resolve(const std::string& dataDirOverride, const Environment& env);

  const std::string& dataDir() const { return dataDir_; }
  const std::string& configDir() const { return configDir_; }
  const std::string& cacheDir() const { return cacheDir_; }
  const std::string& stateDir() const { return stateDir_; }

  // Creates the folder and its parents if needed; fails with the reason when that fails.
  Result<void> EnsureDataDir() const;
  Result<void> EnsureConfigDir() const;
  Result<void> EnsureCacheDir() const;

  // The path of a file directly inside the data folder (the folder is created on demand).
  // File names can come from downloaded data, so a name that could reach outside the folder
  // (empty, ".", "..", a '/' or a NUL) is refused.
  Result<std::string> DataFile(std::string_view fileName) const;
  Result<std::string> ConfigFile(std::string_view fileName) const;
  Result<std::string> CacheFile(std::string_view fileName) const;
  Result<std::string> StateFile(std::string_view fileName) const;

  static bool IsPlainFileName(std::string_view fileName);

 private:
  DataFolders(std::string dataDir, std::string configDir, std::string cacheDir, std::string stateDir)
      : dataDir_(std::move(dataDir)),
        configDir_(std::move(configDir)),
        cacheDir_(std::move(cacheDir)),
        stateDir_(std::move(stateDir)) {}

  std::string dataDir_;
  std::string configDir_;
  std::string cacheDir_;
  std::string stateDir_;
};

// Creates `path` and every missing parent (mode 0700). A success when it exists as a folder
// afterwards.
Result<void> CreateFolders(const std::string& path);

}  // namespace engine
