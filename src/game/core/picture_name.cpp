#include "game/core/picture_name.h"

namespace game {

std::string PictureName::Library(std::string_view levelName, std::string_view itemName) {
  std::string name(levelName);
  name += '_';
  name += itemName;
  return name;
}

std::string PictureName::Photo(std::string_view levelName, int counter) {
  std::string name(levelName);
  name += 'c';
  name += std::to_string(counter);
  return name;
}

}  // namespace game
