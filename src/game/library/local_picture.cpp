/*
 * Reads picture files by plain name from one folder, refusing other names before the disk is
 * touched. Failures come back as an empty sprite or false, with a reason written only then and
 * only if the caller passed a place for it.
 */
#include "game/library/local_picture.h"

#include <filesystem>

#include "engine/files/atomic_file.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_header.h"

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
  // With ec the test reports errors as false instead of throwing; a folder of that name also
  // counts as no file.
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
  // The texture is set up before the sprite takes it over, as the pointer is moved from below.
  texture->linearFilter = false;
  texture->SetName(fileName);
  return engine::Sprite::FromTexture(std::move(texture));
}

bool LocalPicture::IsUsableThumbnail(const std::string& dataFolder, const std::string& fileName, int side,
                                     std::string* reason) {
  std::string why;
  auto fail = [&](std::string text) {
    if (reason) *reason = std::move(text);
    return false;
  };
  if (dataFolder.empty() || !engine::DataFolders::IsPlainFileName(fileName))
    return fail("\"" + fileName + "\" is not a file of the data folder");
  // The read is capped at 16 << 20, or 16777216, bytes; the size then comes from the header, with
  // no sprite made.
  auto bytes = engine::ReadFileBytes(dataFolder + "/" + fileName, LOCAL_LIMITS.maxBytes, &why);
  if (!bytes) return fail("cannot read " + fileName + (why.empty() ? "" : ": " + why));
  auto header = engine::ReadCheckedImageHeader(*bytes, &why);
  if (!header) return fail(fileName + ": " + why);
  // Width and height must both equal side: for 64, a 64 x 32 file fails.
  if (header->width != side || header->height != side)
    return fail(fileName + " is " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                " pixels, not the picture's " + std::to_string(side) + " x " + std::to_string(side));
  return true;
}

}  // namespace game
