/*
 * Turns a picture file into a texture in stages: read, check the header, decode, orient, shrink.
 * Each of the first three can end the load with a null texture and a reason. Nothing is kept
 * between calls.
 */
#include "services/gallery/gallery_image.h"

#include <algorithm>
#include <cmath>

#include "engine/files/atomic_file.h"
#include "engine/image/image_header.h"
#include "engine/image/texture_resize.h"
#include "services/gallery/exif_orientation.h"

namespace services {
namespace {

std::shared_ptr<engine::Texture> Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return nullptr;
}

}  // namespace

std::shared_ptr<engine::Texture> LoadGalleryImage(const std::string& path, int maxSize, std::string* error,
                                                  const engine::ImageLimits& limits) {
  auto bytes = engine::ReadFileBytes(path, limits.maxBytes);
  if (!bytes) return Fail(error, bytes.error().empty() ? path + ": cannot be read" : bytes.error());
  auto header = engine::ReadImageHeader(*bytes);
  if (!header) return Fail(error, path + ": " + header.error());
  // Judged from the header, so a picture too thin is refused before any decoding.
  if (header->width < 2 || header->height < 2)
    return Fail(error, path + ": a picture of " + std::to_string(header->width) + " x " +
                           std::to_string(header->height) + " pixels is too thin to use");
  auto decoded = engine::DecodeImage(*bytes, limits);
  if (!decoded) return Fail(error, path + ": " + decoded.error());
  std::shared_ptr<engine::Texture> texture = *std::move(decoded);
  // Reads the EXIF data from the file's bytes, so it must come before they are released.
  if (header->format == engine::ImageFormat::Jpeg)
    ApplyExifOrientation(*texture, ReadExifOrientation(*bytes));
  // The file's bytes go before the resize needs its memory.
  *bytes = {};
  texture->linearFilter = false;
  // Measured after the orientation, which may have swapped the sides.
  const int longer = std::max(texture->width(), texture->height());
  if (maxSize > 0 && longer > maxSize) {
    // With maxSize 192, 4000 x 3000 gives k = 0.048 and 192 x 144. For 10000 x 20 the height comes
    // to 0.384 and rounds to 0, so it is raised to 1.
    const double k = static_cast<double>(maxSize) / longer;
    engine::ResizeNearest(*texture, std::max(1, static_cast<int>(std::lround(texture->width() * k))),
                          std::max(1, static_cast<int>(std::lround(texture->height() * k))));
  }
  texture->SetName(path);
  return texture;
}

}  // namespace services
