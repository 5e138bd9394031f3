#pragma once

#include <memory>
#include <string>

#include "engine/image/image_codec.h"
#include "engine/image/texture.h"

namespace services {

// What a photo from the gallery may be: files up to 64 MiB (larger ones are refused unread) and up
// to 50 megapixels, read from the header before anything is decoded.
inline constexpr engine::ImageLimits GALLERY_IMAGE_LIMITS{
    .maxWidth = 65535, .maxHeight = 65535, .maxPixels = 50'000'000, .maxBytes = 64u << 20};

// Loads a PNG or JPEG from the gallery into a readable texture: upright (a JPEG's EXIF orientation
// applied), not smoothed, and scaled down (nearest pixel) so that neither side exceeds `maxSize`
// (-1: no limit). Null with a reason for a missing, unreadable, too large or damaged file, and for
// one of a single pixel's width or height, from which no square can be cut.
std::shared_ptr<engine::Texture> LoadGalleryImage(const std::string& path, int maxSize,
                                                  std::string* error = nullptr,
                                                  const engine::ImageLimits& limits = GALLERY_IMAGE_LIMITS);

}  // namespace services
