#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The playing time in seconds of a WAV, Ogg Vorbis or Ogg Opus file, read from its headers
// without decoding, so that a silent device knows when a clip would have ended.
// Nothing (and the reason in `error`) when the bytes are none of those.
std::optional<double> ProbeClipLength(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
