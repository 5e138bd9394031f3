#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace services {

// The folders the gallery shows: the user's pictures folder (XDG_PICTURES_DIR from the
// environment or from $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures) and, when set, the
// folder named in the settings. Folders that do not exist are left out; none appears twice.
using Environment = std::function<const char*(const char*)>;
std::vector<std::string> PictureFolders(const std::string& settingsFolder, const Environment& env);
// The user's pictures folder alone, whether it exists or not; empty when there is no home either.
std::string UserPicturesFolder(const Environment& env);
std::string UserPicturesFolder();
std::vector<std::string> PictureFolders(const std::string& settingsFolder);

struct GalleryEntry {
  std::string path;
  std::time_t modified = 0;
};

// The PNG and JPEG files (by their extension, any case) directly inside the folders, newest first;
// files of the same time by path.
std::vector<GalleryEntry> ListGalleryImages(const std::vector<std::string>& folders);

}  // namespace services
