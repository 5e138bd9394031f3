#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The text that names one picture in every per-picture key and file.
class PictureName {
 public:
  // A picture of a map level's library: level name, "_", item name ("JapanHome_5").
  // A catalogue item's name already starts with the level name, so it appears twice.
  static std::string Library(std::string_view levelName, std::string_view itemName);
  // A picture made from a photo: level name, "c", the new "last_create_item" counter ("JapanHomec3").
  static std::string Photo(std::string_view levelName, int counter);

  // Whether the name can become a file of the data folder (name + ".png"): a plain file name that
  // cannot leave the folder ("../../etc/passwd" cannot), of a length every file system takes.
  static bool IsFileSafe(std::string_view name);
  // A stored list of picture names whose entries become file names ("mywork_items",
  // "mycreate_items"): entries that are not file-safe are dropped, with one log line each.
  static std::vector<std::string> ReadList(std::string_view key);
};

}  // namespace game
