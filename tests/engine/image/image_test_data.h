#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The PNG signature and a well-formed IHDR chunk (8-bit RGBA) claiming `width` x `height`,
// followed by `tail` (normally the IDAT that would have to be decoded).
inline std::vector<std::uint8_t> PngWithHeader(std::uint32_t width, std::uint32_t height,
                                               const std::vector<std::uint8_t>& tail = {}) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutBig32(png, 13);
  std::size_t typeAt = png.size();
  for (char c : std::string("IHDR")) png.push_back(static_cast<std::uint8_t>(c));
  PutBig32(png, width);
  PutBig32(png, height);
  png.insert(png.end(), {8, 6, 0, 0, 0});
  PutBig32(png, Crc32(&png[typeAt], png.size() - typeAt));
  png.insert(png.end(), tail.begin(), tail.end());
  return png;
}

// One PNG chunk of `type` holding `data`, with its CRC; `claimed` replaces the length field.
inline std::vector<std::uint8_t> PngChunk(const std::string& type, const std::vector<std::uint8_t>& data,
                                          std::optional<std::uint32_t> claimed = std::nullopt) {
  std::vector<std::uint8_t> chunk;
  PutBig32(chunk, claimed.value_or(static_cast<std::uint32_t>(data.size())));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  PutBig32(chunk, Crc32(&chunk[4], chunk.size() - 4));
  return chunk;
}

// The chunks of a well-formed PNG, each whole (length, type, data, CRC), without the signature.
struct PngChunkList {
  std::vector<std::vector<std::uint8_t>> chunks;
  static PngChunkList Split(const std::vector<std::uint8_t>& png) {
    PngChunkList list;
    for (std::size_t at = 8; at + 12 <= png.size();) {
      const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                 (std::size_t{png[at + 2]} << 8) | png[at + 3];
      list.chunks.emplace_back(png.begin() + static_cast<long>(at),
                               png.begin() + static_cast<long>(at + 12 + length));
      at += 12 + length;
    }
    return list;
  }
  std::vector<std::uint8_t> Join() const {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& c : chunks) png.insert(png.end(), c.begin(), c.end());
    return png;
  }
  // The index of the first chunk of `type`.
  std::size_t Find(const std::string& type) const {
    for (std::size_t i = 0; i < chunks.size(); ++i)
      if (std::string(chunks[i].begin() + 4, chunks[i].begin() + 8) == type) return i;
    return chunks.size();
  }
};

// A JPEG start: SOI, a JFIF APP0 segment, then `segments` as given (markers written by the caller).
inline std::vector<std::uint8_t> JpegStart(const std::vector<std::uint8_t>& segments) {
  std::vector<std::uint8_t> jpg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                                   0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
  jpg.insert(jpg.end(), segments.begin(), segments.end());
  return jpg;
}

// A frame header segment (SOF0 by default) for a 3-component image of `width` x `height`.
inline std::vector<std::uint8_t> FrameHeader(int width, int height, std::uint8_t marker = 0xC0) {
  return {0xFF,
          marker,
          0x00,
          0x11,
          8,
          static_cast<std::uint8_t>(height >> 8),
          static_cast<std::uint8_t>(height),
          static_cast<std::uint8_t>(width >> 8),
          static_cast<std::uint8_t>(width),
          3,
          1,
          0x22,
          0,
          2,
          0x11,
          1,
          3,
          0x11,
          1};
}

}  // namespace engine::testing
