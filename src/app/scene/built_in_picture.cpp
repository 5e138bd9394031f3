/*
 * Turns a level name and a picture number into a colour sprite and its gray twin, read from the
 * asset folder. Both inputs are checked before any path is made from them, then the two files are
 * loaded one after the other. The first failure ends the work with its reason in the caller's
 * error string, so the caller gets a whole picture or none.
 */
#include "app/scene/built_in_picture.h"

#include "engine/files/asset_reader.h"
#include "engine/image/image_codec.h"
#include "game/board/board_loader.h"
#include "game/core/picture_name.h"

namespace app {
namespace {

// Each spelling is at once the folder's name and part of the stored picture name, and it is
// compared exactly, case included. Renaming an entry means renaming its folder and losing touch
// with values stored under the old name.
constexpr std::string_view LEVELS[] = {"JapanHome", "BeachClub",  "FloatingMarket",
                                       "SeaTower",  "FlyingShip", "TreeFarm"};

// Pictures are at most 256 x 256 (what the board accepts); anything larger is refused from its
// header, before a pixel is decoded.
constexpr engine::ImageLimits PICTURE_LIMITS{
    .maxWidth = game::BoardLoader::MAX_PICTURE_SIZE,
    .maxHeight = game::BoardLoader::MAX_PICTURE_SIZE,
    .maxPixels = game::BoardLoader::MAX_PICTURE_SIZE * game::BoardLoader::MAX_PICTURE_SIZE,
    .maxBytes = 4u << 20};

std::optional<engine::Sprite> LoadSprite(const std::string& assetDir, const std::string& file,
                                         std::string& error) {
  auto bytes = engine::ReadAsset(assetDir, file);
  if (!bytes) {
    error = "no picture " + file + (bytes.error().empty() ? "" : " (" + bytes.error() + ")");
    return std::nullopt;
  }
  auto texture = engine::DecodeImage(*bytes, PICTURE_LIMITS);
  if (!texture) {
    error = "cannot read " + file + (texture.error().empty() ? "" : ": " + texture.error());
    return std::nullopt;
  }
  (*texture)->SetName(file);
  return engine::Sprite::FromTexture(*std::move(texture));
}

}  // namespace

bool IsLevelName(std::string_view level) {
  for (std::string_view name : LEVELS)
    if (name == level) return true;
  return false;
}

std::string LevelNames() {
  std::string text;
  for (std::string_view name : LEVELS) text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

std::optional<BuiltInPicture> LoadBuiltInPicture(const std::string& assetDir, std::string_view level,
                                                 int number, std::string& error) {
  // Comes before the path is built, since the name goes into it unchanged: "beachclub" or
  // "BeachClub/.." equals no entry and stops here.
  if (!IsLevelName(level)) {
    error = "\"" + std::string(level) + "\" is not a level; the levels are " + LevelNames();
    return std::nullopt;
  }
  // There is no upper limit here; a number past the last picture fails in LoadSprite as a missing
  // file.
  if (number < 1) {
    error = "picture numbers start at 1, not " + std::to_string(number);
    return std::nullopt;
  }
  // BeachClub and 3 give pictures/BeachClub/3.png and pictures/BeachClub/3_gray.png.
  const std::string folder = "pictures/" + std::string(level) + "/" + std::to_string(number);
  auto color = LoadSprite(assetDir, folder + ".png", error);
  if (!color) return std::nullopt;
  auto gray = LoadSprite(assetDir, folder + "_gray.png", error);
  if (!gray) return std::nullopt;
  BuiltInPicture picture;
  picture.level = std::string(level);
  picture.number = number;
  picture.name = game::PictureName::Library(level, std::to_string(number));
  picture.color = std::move(*color);
  picture.gray = std::move(*gray);
  return picture;
}

}  // namespace app
