#pragma once

#include "engine/image/texture.h"

namespace engine {

class JobQueue;

// Resizes the texture in place with nearest-pixel sampling (never blended): output pixel (x, y)
// takes source pixel (x * srcWidth / width, y * srcHeight / height). With a job queue the output
// rows are split into shares over its workers and the calling thread (which takes every share no
// worker has started), and the call returns once all are done; outputs under 128 x 128 pixels,
// where handing out shares would cost more than the copy, and calls without a queue stay on the
// calling thread. The shares touch nothing but the two pixel buffers. A size below 1 leaves the
// texture as it is.
void ResizeNearest(Texture& texture, int width, int height, JobQueue* queue = nullptr);

// The same sampling from one buffer into another, on the calling thread only; rows [rowBegin,
// rowEnd) of the output. The shared resize runs this per share.
void ResizeNearestRows(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* out,
                       int width, int height, int rowBegin, int rowEnd);

}  // namespace engine
