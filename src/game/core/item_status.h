#pragma once

#include <string>
#include <string_view>

namespace game {

// The stored state of one picture under "item_status_" + picture name.
class ItemStatus {
 public:
  static constexpr std::string_view NONE = "none";  // never painted; also an absent key
  static constexpr std::string_view PAINTING = "painting";
  static constexpr std::string_view COMPLETE = "complete";

  static std::string Read(std::string_view pictureName);
  // Writes only; the owner saves.
  static void Write(std::string_view pictureName, std::string_view status);
};

}  // namespace game
