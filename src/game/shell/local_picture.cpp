/*
 * Turns picture files of the data folder into sprites, at once or through the scene's
 * ImageDecoder, and checks thumbnails without making a sprite. Load and LoadLater share PathOf,
 * which vets the name and finds the file, and SpriteOf, which turns a decoding result into a
 * sprite or a reason. Failures come back as an empty sprite or false with a text, not as
 * exceptions of this code's own.
 */
#include "game/shell/local_picture.h"

#include <filesystem>

#include "engine/core/scene.h"
#include "engine/files/atomic_file.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_decoder.h"
#include "engine/image/image_header.h"

namespace game {
namespace {

// Pictures are at most 256 x 256 tiles; a thumbnail or creation far above that is damage.
constexpr engine::ImageLimits LOCAL_LIMITS{
    .maxWidth = 2048, .maxHeight = 2048, .maxPixels = 2048 * 2048, .maxBytes = 16u << 20};

// The file's path, or empty with the reason when it is not there to be read.
std::string PathOf(const std::string& dataFolder, const std::string& fileName, std::string& reason) {
  // Names come from the store and the catalogue: none may reach outside the data folder.
  if (dataFolder.empty() || !engine::DataFolders::IsPlainFileName(fileName)) {
    reason = "\"" + fileName + "\" is not a file of the data folder";
    return {};
  }
  const std::string path = dataFolder + "/" + fileName;
  // With an error code the check does not throw: a file whose status cannot be read counts as
  // missing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    reason = "no file " + fileName;
    return {};
  }
  return path;
}

engine::Sprite SpriteOf(engine::Result<std::shared_ptr<engine::Texture>> decoded, const std::string& fileName,
                        std::string& reason) {
  if (!decoded) {
    reason = "cannot read " + fileName + (decoded.error().empty() ? "" : ": " + decoded.error());
    return {};
  }
  std::shared_ptr<engine::Texture> texture = *std::move(decoded);
  // Without smoothing, the single pixels keep hard edges when the picture is enlarged.
  texture->linearFilter = false;
  texture->SetName(fileName);
  return engine::Sprite::FromTexture(std::move(texture));
}

}  // namespace

engine::Sprite LocalPicture::Load(const std::string& dataFolder, const std::string& fileName,
                                  std::string* reason) {
  std::string why;
  const std::string path = PathOf(dataFolder, fileName, why);
  engine::Sprite sprite;
  if (!path.empty()) sprite = SpriteOf(engine::LoadImageFile(path, LOCAL_LIMITS), fileName, why);
  // `*reason` is written only on failure; after a success it still holds what the caller had in
  // it.
  if (!sprite && reason) *reason = why;
  return sprite;
}

// `done` may run before this returns: that happens when there is no decoder or when PathOf turns
// the file down. Callers must have their state ready before the call.
void LocalPicture::LoadLater(engine::Scene& scene, const std::string& dataFolder, const std::string& fileName,
                             std::function<void(engine::Sprite sprite, const std::string& reason)> done) {
  auto* decoder = scene.GetService<engine::ImageDecoder>();
  std::string reason;
  const std::string path = decoder ? PathOf(dataFolder, fileName, reason) : std::string();
  if (!decoder || path.empty()) {
    // Without a decoder the path was left empty on purpose, since Load does its own check and
    // decodes on the spot.
    engine::Sprite sprite = decoder ? engine::Sprite() : Load(dataFolder, fileName, &reason);
    if (done) done(std::move(sprite), reason);
    return;
  }
  // The callback owns a copy of the name and the moved `done`, because the caller's references may
  // be gone when the decoder answers.
  decoder->DecodeFile(path, LOCAL_LIMITS,
                      [fileName, done = std::move(done)](engine::ImageDecoder::Decoded texture) {
                        std::string failure;
                        engine::Sprite sprite = SpriteOf(std::move(texture), fileName, failure);
                        if (done) done(std::move(sprite), failure);
                      });
}

// Judges a file by its header and size alone, so true does not promise that the pixels decode.
// PathOf is not used here, as a missing file already shows up as a failed read.
bool LocalPicture::IsUsableThumbnail(const std::string& dataFolder, const std::string& fileName, int side,
                                     std::string* reason) {
  std::string why;
  auto fail = [&](std::string text) {
    if (reason) *reason = std::move(text);
    return false;
  };
  if (dataFolder.empty() || !engine::DataFolders::IsPlainFileName(fileName))
    return fail("\"" + fileName + "\" is not a file of the data folder");
  // The limit of 16 MiB applies to the read itself, before the header is looked at.
  auto bytes = engine::ReadFileBytes(dataFolder + "/" + fileName, LOCAL_LIMITS.maxBytes);
  if (!bytes) return fail("cannot read " + fileName + (bytes.error().empty() ? "" : ": " + bytes.error()));
  auto header = engine::ReadCheckedImageHeader(*bytes);
  if (!header) return fail(fileName + ": " + header.error());
  // Both sides must match exactly: for a side of 64, a file of 64 x 32 is refused.
  if (header->width != side || header->height != side)
    return fail(fileName + " is " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                " pixels, not the picture's " + std::to_string(side) + " x " + std::to_string(side));
  return true;
}

}  // namespace game
