#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/image/texture.h"

namespace engine {

// Bounds for images that come from outside (downloads, the gallery, imports). Width and height
// are read from the file header and checked before any pixel is decoded, so a small file that
// claims a huge size costs nothing.
struct ImageLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
  long long maxPixels = 16LL * 1024 * 1024;
  std::size_t maxBytes = 64u << 20;
};

// Decodes a PNG or JPEG (recognised by its magic bytes) into an RGBA texture whose pixel (0, 0)
// is the image's bottom-left (never null); fails with a readable reason.
Result<std::shared_ptr<Texture>> DecodeImage(std::span<const std::uint8_t> bytes,
                                             const ImageLimits& limits = {});

// The same image, its header checked now and its pixels decoded the first time they are read
// (drawing uploads them), so art that no screen has shown yet costs only its file's bytes. Fails
// with the reason when the header is no image or outside the limits. Pixels that fail to decode
// then stay transparent, with one log line naming `what`.
Result<std::shared_ptr<Texture>> DecodeImageOnFirstUse(std::vector<std::uint8_t> bytes,
                                                       const ImageLimits& limits, std::string what);

// Encodes every pixel exactly (alpha included) as a PNG. Empty on failure.
std::vector<std::uint8_t> EncodePng(const Texture& texture);

Result<std::shared_ptr<Texture>> LoadImageFile(const std::string& path, const ImageLimits& limits = {});
// Writes the PNG atomically: readers see the old file or the new one, never a mix. A failure to
// write is logged as well.
Result<void> SavePngFile(const std::string& path, const Texture& texture);

}  // namespace engine
