#pragma once

#include <cstdint>
#include <span>

#include "engine/image/texture.h"

namespace services {

// The EXIF orientation of a JPEG (1 .. 8; 1 is upright as stored), read with libexif. 1 when the
// file has no EXIF data or no valid orientation tag.
int ReadExifOrientation(std::span<const std::uint8_t> jpeg);

// Turns the decoded pixels the way the orientation says, so that the picture stands upright:
//   2 mirrored left-right   3 turned half round   4 mirrored top-bottom
//   5 mirrored along the main diagonal   6 turned a quarter clockwise
//   7 mirrored along the other diagonal  8 turned a quarter anticlockwise
// 5 to 8 swap width and height. Other values leave the texture as it is.
void ApplyExifOrientation(engine::Texture& texture, int orientation);

}  // namespace services
