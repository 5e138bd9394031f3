#pragma once

#include <string>
#include <string_view>

#include "engine/image/texture.h"

namespace game {

// Pictures kept in files: "colorImage_" / "grayImage_" + name + ".png" (pictures made from photos
// in the data folder, downloaded catalogue pictures in the cache folder) and the progress
// thumbnails (picture name + ".png", in the data folder).
class LocalPicture {
 public:
  static std::string ColorFile(std::string_view name) { return "colorImage_" + std::string(name) + ".png"; }
  static std::string GrayFile(std::string_view name) { return "grayImage_" + std::string(name) + ".png"; }

  // The file `fileName` of `dataFolder` (either folder) as a pixel-sharp sprite (point filter, pivot at the
  // centre, 100 pixels per unit). Empty, with the reason, when the name is not a plain file name or the file
  // is missing, too large or not an image.
  static engine::Sprite Load(const std::string& dataFolder, const std::string& fileName, std::string* reason);
};

}  // namespace game
