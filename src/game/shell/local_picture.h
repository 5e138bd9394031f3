#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/image/texture.h"

namespace engine {
class Scene;
}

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
  // The same off the main thread, on the scene's image decoder (a decode past its deadline reads as
  // a file that cannot be read); `done` gets the sprite, or none with the reason, in a later frame.
  // Loads at once where the scene has no decoder.
  static void LoadLater(engine::Scene& scene, const std::string& dataFolder, const std::string& fileName,
                        std::function<void(engine::Sprite sprite, const std::string& reason)> done);
  // Whether a progress thumbnail would show: the file is there, passes the image checks without
  // being decoded, and is `side` x `side` pixels. The reason when not.
  static bool IsUsableThumbnail(const std::string& dataFolder, const std::string& fileName, int side,
                                std::string* reason = nullptr);
};

}  // namespace game
