/*
 * Works out how long a clip plays from its container alone. The leading tags choose between a walk
 * over the WAV chunks, which divides data bytes by bytes per second, and an Ogg path, which
 * divides the stream's last sample position by its sample rate. The little-endian readers do no
 * bounds checks, so callers check the size first.
 */
#include "engine/audio/clip_length.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace engine {
namespace {

std::uint32_t Le16(std::span<const std::uint8_t> b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
std::uint32_t Le32(std::span<const std::uint8_t> b, size_t at) {
  return Le16(b, at) | Le16(b, at + 2) << 16;
}
std::uint64_t Le64(std::span<const std::uint8_t> b, size_t at) {
  return static_cast<std::uint64_t>(Le32(b, at)) | static_cast<std::uint64_t>(Le32(b, at + 4)) << 32;
}

bool HasTag(std::span<const std::uint8_t> b, size_t at, std::string_view tag) {
  if (at + tag.size() > b.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i)
    if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
  return true;
}

Result<double> WavLength(std::span<const std::uint8_t> b) {
  std::uint32_t byteRate = 0;
  // Starts past the RIFF tag, its size and the WAVE tag. 352800 data bytes at 176400 bytes per
  // second give 2 seconds.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::uint64_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (HasTag(b, at, "fmt ")) {
      if (size < 16 || body + 16 > b.size()) return Error("WAV format chunk is truncated");
      byteRate = Le32(b, body + 8);
    } else if (HasTag(b, at, "data")) {
      if (byteRate == 0) return Error("WAV data comes before a usable format chunk");
      // A truncated file plays what it has.
      std::uint64_t available = std::min<std::uint64_t>(size, b.size() - body);
      return static_cast<double>(available) / byteRate;
    }
    // A 5-byte chunk whose body starts at 20 puts the next header at 26.
    at = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
  }
  return Error("WAV file has no data chunk");
}

// The granule position of the last Ogg page that has one: the stream's final sample number.
std::optional<std::uint64_t> LastGranule(std::span<const std::uint8_t> b) {
  // Walks back from the last place a 27-byte page header fits. The exit test sits inside the loop
  // because an unsigned index cannot go below zero.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    if (HasTag(b, at, "OggS") && b[at + 4] == 0) {
      std::uint64_t granule = Le64(b, at + 6);
      // All ones marks a page on which no packet ends, so the search goes on to an earlier one.
      if (granule != ~std::uint64_t{0}) return granule;
    }
    if (at == 0) break;
  }
  return std::nullopt;
}

Result<double> OggLength(std::span<const std::uint8_t> b) {
  if (b.size() < 28) return Error("Ogg file is truncated");
  size_t segments = b[26];
  // The page header is 27 bytes plus one byte per segment: with one segment, the codec's first
  // packet starts at 28.
  size_t packet = 27 + segments;
  auto granule = LastGranule(b);
  if (!granule) return Error("Ogg file has no page with a position");
  if (HasTag(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
    std::uint32_t rate = Le32(b, packet + 12);
    if (rate == 0) return Error("Vorbis stream has no sample rate");
    return static_cast<double>(*granule) / rate;
  }
  if (HasTag(b, packet, "OpusHead") && packet + 12 <= b.size()) {
    // Opus positions count 48 kHz samples and include the encoder's pre-skip.
    std::uint64_t preSkip = Le16(b, packet + 10);
    // A position of 96312 with a pre-skip of 312 gives 96000 / 48000 = 2 seconds.
    return static_cast<double>(*granule > preSkip ? *granule - preSkip : 0) / 48000.0;
  }
  return Error("Ogg stream is neither Vorbis nor Opus");
}

}  // namespace

Result<double> ProbeClipLength(std::span<const std::uint8_t> bytes) {
  if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return WavLength(bytes);
  if (HasTag(bytes, 0, "OggS")) return OggLength(bytes);
  return Error("not a WAV or Ogg file");
}

}  // namespace engine
