#include "engine/files/data_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr const char* APP_FOLDER = "hueville";

// The XDG rules ignore relative values: they would depend on the current folder.
std::string AbsoluteOrEmpty(const char* value) {
  if (!value || value[0] != '/') return {};
  return value;
}

std::string HomeFolder(const DataFolders::Environment& env) {
  std::string home = AbsoluteOrEmpty(env("HOME"));
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string Join(std::string folder, std::string_view name) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder != "/") folder += '/';
  folder += name;
  return folder;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FileIn(const std::string& folder, std::string_view fileName, std::string* error) {
  if (!DataFolders::IsPlainFileName(fileName)) {
    if (error) *error = "refusing file name \"" + std::string(fileName) + "\": not a plain file name";
    return std::nullopt;
  }
  if (!CreateFolders(folder, error)) return std::nullopt;
  return Join(folder, fileName);
}

}  // namespace

bool CreateFolders(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "empty folder path";
    return false;
  }
  std::string partial;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create folder " + partial + ": " + std::strerror(errno);
      return false;
    }
    pos = next + 1;
  }
  if (!IsFolder(path)) {
    if (error) *error = path + " exists and is not a folder";
    return false;
  }
  return true;
}

DataFolders DataFolders::Resolve(const std::string& dataDirOverride) {
  return Resolve(dataDirOverride, [](const char* name) -> const char* { return std::getenv(name); });
}

DataFolders DataFolders::Resolve(const std::string& dataDirOverride, const Environment& env) {
  std::string data = dataDirOverride;
  if (data.empty()) {
    std::string xdg = AbsoluteOrEmpty(env("XDG_DATA_HOME"));
    data = Join(xdg.empty() ? Join(HomeFolder(env), ".local/share") : xdg, APP_FOLDER);
  }
  std::string xdgConfig = AbsoluteOrEmpty(env("XDG_CONFIG_HOME"));
  std::string config = Join(xdgConfig.empty() ? Join(HomeFolder(env), ".config") : xdgConfig, APP_FOLDER);
  // A data folder of its own (tests, scripts) keeps its downloads and its log to itself too.
  std::string cache, state;
  if (!dataDirOverride.empty()) {
    cache = Join(dataDirOverride, "cache");
    state = dataDirOverride;
  } else {
    std::string xdgCache = AbsoluteOrEmpty(env("XDG_CACHE_HOME"));
    cache = Join(xdgCache.empty() ? Join(HomeFolder(env), ".cache") : xdgCache, APP_FOLDER);
    std::string xdgState = AbsoluteOrEmpty(env("XDG_STATE_HOME"));
    state = Join(xdgState.empty() ? Join(HomeFolder(env), ".local/state") : xdgState, APP_FOLDER);
  }
  return DataFolders(std::move(data), std::move(config), std::move(cache), std::move(state));
}

bool DataFolders::EnsureDataDir(std::string* error) const {
  return CreateFolders(dataDir_, error);
}
bool DataFolders::EnsureConfigDir(std::string* error) const {
  return CreateFolders(configDir_, error);
}

bool DataFolders::EnsureCacheDir(std::string* error) const {
  return CreateFolders(cacheDir_, error);
}

bool DataFolders::IsPlainFileName(std::string_view fileName) {
  return !fileName.empty() && fileName != "." && fileName != ".." &&
         fileName.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<std::string> DataFolders::DataFile(std::string_view fileName, std::string* error) const {
  return FileIn(dataDir_, fileName, error);
}

std::optional<std::string> DataFolders::ConfigFile(std::string_view fileName, std::string* error) const {
  return FileIn(configDir_, fileName, error);
}

}  // namespace engine

namespace engine {

std::optional<std::string> DataFolders::CacheFile(std::string_view fileName, std::string* error) const {
  return FileIn(cacheDir_, fileName, error);
}

std::optional<std::string> DataFolders::StateFile(std::string_view fileName, std::string* error) const {
  return FileIn(stateDir_, fileName, error);
}

}  // namespace engine
