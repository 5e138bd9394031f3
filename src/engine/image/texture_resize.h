#pragma once

#include "engine/image/texture.h"

namespace engine {

// Resizes the texture in place with nearest-pixel sampling (never blended): output pixel (x, y)
// takes source pixel (x * srcWidth / width, y * srcHeight / height). The output rows are split
// over worker threads, one per processor (the calling thread takes one share), and the call returns
// once all of them are done; outputs under 128 x 128 pixels, where starting threads would cost more
// than the copy, stay on the calling thread. This is the one place the game works off the main
// thread; the workers touch nothing but the two pixel buffers. A size below 1 leaves the texture
// as it is.
void ResizeNearest(Texture& texture, int width, int height);

// The same sampling from one buffer into another, on the calling thread only; rows [rowBegin,
// rowEnd) of the output. The threaded resize runs this per worker.
void ResizeNearestRows(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* out,
                       int width, int height, int rowBegin, int rowEnd);

}  // namespace engine
