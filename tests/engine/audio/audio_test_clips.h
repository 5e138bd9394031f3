#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test_clips {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void PutTag(std::vector<std::uint8_t>& out, const std::string& tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

// A 16-bit PCM WAV of silence lasting frames / rate seconds; `extraChunk` adds an odd-sized
// chunk before the data, as real files carry (LIST, fact, ...).
inline std::vector<std::uint8_t> Wav(int rate, int channels, int frames, bool extraChunk = false) {
  std::vector<std::uint8_t> out;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
  PutTag(out, "RIFF");
  PutLe(out, 0, 4);  // patched below
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<std::uint64_t>(channels), 2);
  PutLe(out, static_cast<std::uint64_t>(rate), 4);
  PutLe(out, static_cast<std::uint64_t>(rate * channels * 2), 4);
  PutLe(out, static_cast<std::uint64_t>(channels * 2), 2);
  PutLe(out, 16, 2);
  if (extraChunk) {
    PutTag(out, "LIST");
    PutLe(out, 3, 4);
    PutTag(out, "abc");
    out.push_back(0);  // padding to an even size
  }
  PutTag(out, "data");
  PutLe(out, dataBytes, 4);
  out.resize(out.size() + dataBytes, 0);
  std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
  return out;
}

// An Ogg stream's skeleton: a first page holding `firstPacket` and a last page at `granule`.
// Enough for the length probe; no decoder would play it.
inline std::vector<std::uint8_t> OggSkeleton(const std::vector<std::uint8_t>& firstPacket,
                                             std::uint64_t granule) {
  std::vector<std::uint8_t> out;
  auto page = [&](int type, std::uint64_t position, const std::vector<std::uint8_t>& packet, int sequence) {
    PutTag(out, "OggS");
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(type));
    PutLe(out, position, 8);
    PutLe(out, 0x1234, 4);
    PutLe(out, static_cast<std::uint64_t>(sequence), 4);
    PutLe(out, 0, 4);  // checksum, not checked
    out.push_back(1);
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
  };
  page(2, 0, firstPacket, 0);
  page(0, ~std::uint64_t{0}, std::vector<std::uint8_t>(20, 7), 1);  // a page where no packet ends
  page(4, granule, std::vector<std::uint8_t>(10, 9), 2);
  page(0, ~std::uint64_t{0}, {}, 3);  // trailing page without a position
  return out;
}

inline std::vector<std::uint8_t> VorbisHeader(int rate) {
  std::vector<std::uint8_t> p = {1};
  PutTag(p, "vorbis");
  PutLe(p, 0, 4);
  p.push_back(2);
  PutLe(p, static_cast<std::uint64_t>(rate), 4);
  p.resize(30, 0);
  return p;
}

inline std::vector<std::uint8_t> OpusHeader(int preSkip) {
  std::vector<std::uint8_t> p;
  PutTag(p, "OpusHead");
  p.push_back(1);
  p.push_back(2);
  PutLe(p, static_cast<std::uint64_t>(preSkip), 2);
  PutLe(p, 48000, 4);
  p.resize(19, 0);
  return p;
}

}  // namespace engine::test_clips
