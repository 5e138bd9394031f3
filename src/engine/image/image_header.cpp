#include "engine/image/image_header.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> PNG_MAGIC = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Big32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int Big16(const std::uint8_t* p) {
  return (p[0] << 8) | p[1];
}

std::optional<ImageHeader> Fail(std::string* error, const char* text) {
  if (error) *error = text;
  return std::nullopt;
}

std::optional<ImageHeader> ReadPng(std::span<const std::uint8_t> b, std::string* error) {
  // The signature, then IHDR must be the first chunk: length 13, type, width, height, ...
  if (b.size() < 8 + 8 + 13 + 4) return Fail(error, "PNG data is truncated before its header ends");
  if (Big32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0)
    return Fail(error, "PNG data has no IHDR header");
  std::uint32_t w = Big32(&b[16]);
  std::uint32_t h = Big32(&b[20]);
  // The format caps both at 2^31 - 1; anything above is damage, not a size.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
    return Fail(error, "PNG header has an invalid size");
  return ImageHeader{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool IsFrameMarker(std::uint8_t m) {
  // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<ImageHeader> ReadJpeg(std::span<const std::uint8_t> b, std::string* error) {
  std::size_t pos = 2;  // after SOI
  while (pos < b.size()) {
    if (b[pos] != 0xFF) return Fail(error, "JPEG data is damaged: a marker was expected");
    while (pos < b.size() && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= b.size()) break;
    std::uint8_t marker = b[pos++];
    // Markers without a length field.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    if (marker == 0xD9 || marker == 0xDA)
      return Fail(error, "JPEG data has no frame header before its image data");
    if (pos + 2 > b.size()) break;
    int length = Big16(&b[pos]);
    if (length < 2) return Fail(error, "JPEG data is damaged: a segment length is invalid");
    if (IsFrameMarker(marker)) {
      // length, precision, height, width
      if (pos + 7 > b.size()) break;
      int h = Big16(&b[pos + 3]);
      int w = Big16(&b[pos + 5]);
      // A height of 0 defers it to a later DNL marker; such files are rare and refused here.
      if (w == 0 || h == 0) return Fail(error, "JPEG frame header has an invalid size");
      return ImageHeader{ImageFormat::Jpeg, w, h};
    }
    pos += static_cast<std::size_t>(length);
  }
  return Fail(error, "JPEG data is truncated before its frame header");
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() >= PNG_MAGIC.size() && std::memcmp(bytes.data(), PNG_MAGIC.data(), PNG_MAGIC.size()) == 0)
    return ReadPng(bytes, error);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return ReadJpeg(bytes, error);
  if (bytes.empty()) return Fail(error, "image data is empty");
  return Fail(error, "image data is neither PNG nor JPEG");
}

}  // namespace engine
