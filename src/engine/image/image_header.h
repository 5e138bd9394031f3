#pragma once

#include <cstdint>
#include <span>

#include "engine/core/result.h"

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format;
  int width;
  int height;
};

// Recognises PNG and JPEG by their magic bytes and reads the size from the PNG IHDR chunk or the
// JPEG frame header (SOFn) without decoding anything. Fails with the reason for other data.
Result<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

// Walks the whole file before anything is decoded, so that no damaged or hostile file reaches the
// decoders, some of which spin or allocate for a long time on them. A PNG is refused when a chunk
// runs past the end of the file, fails its CRC, is ancillary and larger than
// MAX_PNG_ANCILLARY_BYTES, when IHDR is not valid, when IEND is missing, or when its IDAT data is
// too short to hold its pixels at deflate's best ratio. A JPEG is refused when a segment runs past
// the end of the file, when its frame header is malformed or comes twice, or when it has more than
// MAX_JPEG_SCANS scans. `header` is what ReadImageHeader read from the same bytes. Fails with the
// reason for a refused file.
inline constexpr std::uint32_t MAX_PNG_ANCILLARY_BYTES = 256u << 10;
inline constexpr int MAX_JPEG_SCANS = 100;
Result<void> CheckImageStructure(std::span<const std::uint8_t> bytes, const ImageHeader& header);

// Both of the above: the header of a file that passed the walk.
Result<ImageHeader> ReadCheckedImageHeader(std::span<const std::uint8_t> bytes);

}  // namespace engine
