#pragma once

#include <string>
#include <string_view>

namespace game {

// The text that names one picture in every per-picture key and file.
class PictureName {
 public:
  // A picture of a map level's library: level name, "_", item name ("JapanHome_5").
  // A catalogue item's name already starts with the level name, so it appears twice.
  static std::string Library(std::string_view levelName, std::string_view itemName);
  // A picture made from a photo: level name, "c", the new "last_create_item" counter ("JapanHomec3").
  static std::string Photo(std::string_view levelName, int counter);
};

}  // namespace game
