/*
 * Works out the folders for the game's data, settings, cache and state, and turns plain file names
 * into paths inside them. Resolve only builds the path strings and creates nothing on disk. The
 * Ensure methods and the File methods do that through CreateFolders when they are called. The File
 * methods share FileIn, which checks the name before it creates the folder, so a refused name has
 * no effect on disk.
 */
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
  // An empty value fails this test too, as its first character is the closing NUL, so unset, empty
  // and relative values all fall back alike.
  if (!value || value[0] != '/') return {};
  return value;
}

std::string HomeFolder(const DataFolders::Environment& env) {
  std::string home = AbsoluteOrEmpty(env("HOME"));
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// Trailing slashes go first so that one slash separates the parts: "/data//" and "x" give
// "/data/x". The root keeps its only slash and gets no second one, giving "/x".
std::string Join(std::string folder, std::string_view name) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder != "/") folder += '/';
  folder += name;
  return folder;
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<std::string> FileIn(const std::string& folder, std::string_view fileName) {
  if (!DataFolders::IsPlainFileName(fileName))
    return Error("refusing file name \"" + std::string(fileName) + "\": not a plain file name");
  if (auto created = CreateFolders(folder); !created) return Error(created.error());
  return Join(folder, fileName);
}

}  // namespace

Result<void> CreateFolders(const std::string& path) {
  if (path.empty()) return Error("empty folder path");
  std::string partial;
  std::size_t pos = 0;
  // Each round makes one longer prefix: "/a/b" gives "", "/a" and "/a/b", and the empty one is
  // skipped.
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    // EEXIST also comes back when a plain file has the name. In mid-path the next mkdir then
    // fails; at the end the IsFolder check catches it.
    if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      return Error("cannot create folder " + partial + ": " + std::strerror(errno));
    pos = next + 1;
  }
  if (!IsFolder(path)) return Error(path + " exists and is not a folder");
  return {};
}

DataFolders DataFolders::Resolve(const std::string& dataDirOverride) {
  return Resolve(dataDirOverride, [](const char* name) -> const char* { return std::getenv(name); });
}

DataFolders DataFolders::Resolve(const std::string& dataDirOverride, const Environment& env) {
  // An override is taken as it stands, without the app folder added.
  std::string data = dataDirOverride;
  if (data.empty()) {
    std::string xdg = AbsoluteOrEmpty(env("XDG_DATA_HOME"));
    data = Join(xdg.empty() ? Join(HomeFolder(env), ".local/share") : xdg, APP_FOLDER);
  }
  // The override does not move the settings: they follow XDG_CONFIG_HOME or the home folder either
  // way.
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

Result<void> DataFolders::EnsureDataDir() const {
  return CreateFolders(dataDir_);
}
Result<void> DataFolders::EnsureConfigDir() const {
  return CreateFolders(configDir_);
}

Result<void> DataFolders::EnsureCacheDir() const {
  return CreateFolders(cacheDir_);
}

// The explicit length 2 keeps the NUL in the set of refused characters; a plain literal would end
// before it.
bool DataFolders::IsPlainFileName(std::string_view fileName) {
  return !fileName.empty() && fileName != "." && fileName != ".." &&
         fileName.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

Result<std::string> DataFolders::DataFile(std::string_view fileName) const {
  return FileIn(dataDir_, fileName);
}

Result<std::string> DataFolders::ConfigFile(std::string_view fileName) const {
  return FileIn(configDir_, fileName);
}

}  // namespace engine

namespace engine {

Result<std::string> DataFolders::CacheFile(std::string_view fileName) const {
  return FileIn(cacheDir_, fileName);
}

Result<std::string> DataFolders::StateFile(std::string_view fileName) const {
  return FileIn(stateDir_, fileName);
}

}  // namespace engine
