#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/texture.h"

namespace engine {

class JobQueue;

// How hard the encoder squeezes: the pixels are the same either way, only size and time differ.
enum class PngEffort {
  Small,  // zlib's default level
  Fast,   // a 1080 x 1920 frame in a few milliseconds, about 30% larger
};

// Writes every pixel exactly (8-bit RGBA, alpha included) as a PNG, rows filtered with "up"; for
// screenshots, which must not cost a scripted run its time. (Files the game keeps and the baked
// assets go through EncodePng, whose bytes the content checks compare.)
// With a job queue the rows are deflated in shares over its workers and the calling thread, each
// share its own IDAT chunk; the file is the same shape of PNG any reader takes. Empty when the
// texture has no pixels.
std::vector<std::uint8_t> WritePng(const Texture& texture, PngEffort effort = PngEffort::Small,
                                   JobQueue* queue = nullptr);

}  // namespace engine
