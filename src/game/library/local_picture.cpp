#include "game/library/local_picture.h"

#include <filesystem>

#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"

namespace game {
namespace {

// Pictures are at most 256 x 256 tiles; a thumbnail or creation far above that is damage.
constexpr engine::ImageLimits LOCAL_LIMITS{
    .maxWidth = 2048, .maxHeight = 2048, .maxPixels = 2048 * 2048, .maxBytes = 16u << 20};

}  // namespace

engine::Sprite LocalPicture::Load(const std::string& dataFolder, const std::string& fileName,
                                  std::string* reason) {
  // Names come from the store and the catalogue: none may reach outside the data folder.
  if (dataFolder.empty() || !engine::DataFolders::IsPlainFileName(fileName)) {
    if (reason) *reason = "\"" + fileName + "\" is not a file of the data folder";
    return {};
  }
  const std::string path = dataFolder + "/" + fileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (reason) *reason = "no file " + fileName;
    return {};
  }
  std::string why;
  auto texture = engine::LoadImageFile(path, LOCAL_LIMITS, &why);
  if (!texture) {
    if (reason) *reason = "cannot read " + fileName + (why.empty() ? "" : ": " + why);
    return {};
  }
  texture->linearFilter = false;
  texture->SetName(fileName);
  return engine::Sprite::FromTexture(std::move(texture));
}

}  // namespace game
