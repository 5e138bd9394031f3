#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/texture.h"

namespace engine {
class Prefs;
}

namespace game {

// The pictures made from photos: their two PNG files in the data folder and the stored counter
// ("last_create_item") and list ("mycreate_items").
class CreationStore {
 public:
  static std::string ColorFileName(std::string_view pictureName);  // "colorImage_" + name + ".png"
  static std::string GrayFileName(std::string_view pictureName);   // "grayImage_" + name + ".png"

  // The names made so far, in order of making.
  static std::vector<std::string> List(const engine::Prefs& prefs);

  // Stores a new picture of `levelName`: its name is the level's name, "c" and the next counter
  // value. Both files are written atomically first; only then are the counter and the list
  // updated and the store saved, so an app killed midway never lists a picture without its files
  // (it leaves at most two unlisted files, which the next picture's files replace). Nothing, with a
  // reason, when a file cannot be written; the counter and the list are then unchanged.
  static std::optional<std::string> Add(engine::Prefs& prefs, const std::string& dataFolder,
                                        std::string_view levelName, const engine::Texture& color,
                                        const engine::Texture& gray, std::string* error = nullptr);
};

}  // namespace game
