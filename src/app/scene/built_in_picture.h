#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/image/texture.h"

namespace app {

// One picture shipped with the game: assets/pictures/LEVEL/N.png and its gray N_gray.png.
struct BuiltInPicture {
  std::string level;
  int number = 0;
  // The picture name of its stored values: LEVEL_N.
  std::string name;
  engine::Sprite color, gray;
};

// The six map levels, in map order; only these name a folder of built-in pictures.
bool IsLevelName(std::string_view level);
// "JapanHome, BeachClub, ..." for messages.
std::string LevelNames();

// Reads picture N of LEVEL from the asset folder. The level must be one of the six and N a
// positive number, so nothing from a command line or a script can reach another file. Nothing,
// with the reason, when the picture is missing or unreadable.
std::optional<BuiltInPicture> LoadBuiltInPicture(const std::string& assetDir, std::string_view level,
                                                 int number, std::string& error);

}  // namespace app
