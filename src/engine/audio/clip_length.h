#pragma once

#include <cstdint>
#include <span>

#include "engine/core/result.h"

namespace engine {

// The playing time in seconds of a WAV, Ogg Vorbis or Ogg Opus file, read from its headers
// without decoding, so that a silent device knows when a clip would have ended.
// Fails with the reason when the bytes are none of those.
Result<double> ProbeClipLength(std::span<const std::uint8_t> bytes);

}  // namespace engine
