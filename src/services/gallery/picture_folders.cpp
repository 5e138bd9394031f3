/*
 * Works out which folders the gallery shows and lists the images in them. The pictures folder is
 * looked up in the environment, then in user-dirs.dirs, then under the home folder; PictureFolders
 * joins it with the settings folder, and ListGalleryImages scans the folders it is given.
 * Variables are read through a passed function, so a caller can supply its own. A folder that
 * cannot be read adds nothing instead of throwing.
 */
#include "services/gallery/picture_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace services {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsImageName(const fs::path& path) {
  // A file named just ".png" counts as having no extension, so it is not listed.
  const std::string ext = Lower(path.extension().string());
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs: the only expansion the format has is a
// leading $HOME.
std::string FromUserDirs(const std::string& configHome, const std::string& home) {
  // A missing file leaves the stream failed, so the loop never runs and the result is empty.
  std::ifstream in(configHome + "/user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With home /home/ann, "$HOME/Art" becomes /home/ann/Art; 5 is the length of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A relative or empty value is passed over and the search goes on to later lines.
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

std::string UserPicturesFolder(const Environment& env) {
  auto get = [&env](const char* name) {
    const char* v = env(name);
    return std::string(v ? v : "");
  };
  const std::string home = get("HOME");
  std::string pictures = get("XDG_PICTURES_DIR");
  if (pictures.empty()) {
    std::string configHome = get("XDG_CONFIG_HOME");
    if (configHome.empty() && !home.empty()) configHome = home + "/.config";
    if (!configHome.empty()) pictures = FromUserDirs(configHome, home);
  }
  if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
  return pictures;
}

std::string UserPicturesFolder() {
  return UserPicturesFolder([](const char* name) { return std::getenv(name); });
}

std::vector<std::string> PictureFolders(const std::string& settingsFolder, const Environment& env) {
  const std::string pictures = UserPicturesFolder(env);

  std::vector<std::string> folders;
  for (const std::string& candidate : {pictures, settingsFolder}) {
    std::error_code ec;
    if (candidate.empty() || !fs::is_directory(candidate, ec)) continue;
    // Resolving links and dot segments first lets two spellings of one folder compare equal, so
    // its images are not listed twice.
    const std::string canonical = fs::weakly_canonical(candidate, ec).string();
    if (std::find(folders.begin(), folders.end(), canonical) == folders.end()) folders.push_back(canonical);
  }
  return folders;
}

std::vector<std::string> PictureFolders(const std::string& settingsFolder) {
  return PictureFolders(settingsFolder, [](const char* name) { return std::getenv(name); });
}

std::vector<GalleryEntry> ListGalleryImages(const std::vector<std::string>& folders) {
  std::vector<GalleryEntry> entries;
  for (const std::string& folder : folders) {
    std::error_code ec;
    // Stepping with an error code ends the scan of this folder on a failure and keeps the entries
    // found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileError;
      if (!it->is_regular_file(fileError) || !IsImageName(it->path())) continue;
      struct stat st {};
      if (::stat(it->path().c_str(), &st) != 0) continue;
      entries.push_back({it->path().string(), st.st_mtime});
    }
  }
  std::sort(entries.begin(), entries.end(), [](const GalleryEntry& a, const GalleryEntry& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
  });
  return entries;
}

}  // namespace services
