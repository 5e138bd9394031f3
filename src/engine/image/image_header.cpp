#include "engine/image/image_header.h"

#include <array>
#include <cstring>

#include "engine/files/crc32.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> PNG_MAGIC = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Big32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int Big16(const std::uint8_t* p) {
  return (p[0] << 8) | p[1];
}

Result<ImageHeader> ReadPng(std::span<const std::uint8_t> b) {
  // The signature, then IHDR must be the first chunk: length 13, type, width, height, ...
  if (b.size() < 8 + 8 + 13 + 4) return Error("PNG data is truncated before its header ends");
  if (Big32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) return Error("PNG data has no IHDR header");
  std::uint32_t w = Big32(&b[16]);
  std::uint32_t h = Big32(&b[20]);
  // The format caps both at 2^31 - 1; anything above is damage, not a size.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return Error("PNG header has an invalid size");
  return ImageHeader{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool IsFrameMarker(std::uint8_t m) {
  // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

Result<ImageHeader> ReadJpeg(std::span<const std::uint8_t> b) {
  std::size_t pos = 2;  // after SOI
  while (pos < b.size()) {
    if (b[pos] != 0xFF) return Error("JPEG data is damaged: a marker was expected");
    while (pos < b.size() && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= b.size()) break;
    std::uint8_t marker = b[pos++];
    // Markers without a length field.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    if (marker == 0xD9 || marker == 0xDA) return Error("JPEG data has no frame header before its image data");
    if (pos + 2 > b.size()) break;
    int length = Big16(&b[pos]);
    if (length < 2) return Error("JPEG data is damaged: a segment length is invalid");
    if (IsFrameMarker(marker)) {
      // length, precision, height, width
      if (pos + 7 > b.size()) break;
      int h = Big16(&b[pos + 3]);
      int w = Big16(&b[pos + 5]);
      // A height of 0 defers it to a later DNL marker; such files are rare and refused here.
      if (w == 0 || h == 0) return Error("JPEG frame header has an invalid size");
      return ImageHeader{ImageFormat::Jpeg, w, h};
    }
    pos += static_cast<std::size_t>(length);
  }
  return Error("JPEG data is truncated before its frame header");
}

// Channels of a PNG colour type at a bit depth; 0 for a combination the format does not allow.
int PngChannels(int colourType, int depth) {
  const bool wide = depth == 8 || depth == 16;
  const bool narrow = depth == 1 || depth == 2 || depth == 4;
  switch (colourType) {
    case 0:
      return wide || narrow ? 1 : 0;  // gray
    case 2:
      return wide ? 3 : 0;  // RGB
    case 3:
      return depth == 8 || narrow ? 1 : 0;  // palette
    case 4:
      return wide ? 2 : 0;  // gray and alpha
    case 6:
      return wide ? 4 : 0;  // RGBA
    default:
      return 0;
  }
}

bool IsChunkType(const std::uint8_t* type) {
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t c = type[i] & ~0x20u;
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

// Deflate packs at most 1032 bytes into one (a run of 258 bytes coded in two bits), so image data
// shorter than the pixels over 1032 cannot hold them: the decoder would only search for the rest.
constexpr double DEFLATE_BEST_RATIO = 1032;

Result<void> CheckPng(std::span<const std::uint8_t> b, const ImageHeader& header) {
  const int channels = PngChannels(b[25], b[24]);
  if (channels == 0) return Error("PNG header has an invalid colour type or bit depth");
  if (b[26] != 0 || b[27] != 0 || b[28] > 1)
    return Error("PNG header has an unknown compression, filter or interlace method");
  std::uint64_t imageData = 0;
  for (std::size_t pos = 8;;) {
    if (b.size() - pos < 12)
      return Error(pos == b.size() ? "PNG data ends without an IEND chunk"
                                   : "PNG data is cut in the middle of a chunk");
    const std::uint32_t length = Big32(&b[pos]);
    const std::uint8_t* type = &b[pos + 4];
    if (!IsChunkType(type)) return Error("PNG data is damaged: a chunk type is not four letters");
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if (length > 0x7FFFFFFFu || length > b.size() - pos - 12)
      return Error("PNG chunk " + name + " claims " + std::to_string(length) +
                   " bytes, past the end of the file");
    if (Crc32(type, 4 + static_cast<std::size_t>(length)) != Big32(type + 4 + length))
      return Error("PNG chunk " + name + " fails its CRC check");
    // Bit 5 of the first letter: ancillary (lower case), which a decoder may skip but still reads.
    if ((type[0] & 0x20) && length > MAX_PNG_ANCILLARY_BYTES)
      return Error("PNG chunk " + name + " is " + std::to_string(length) + " bytes, over the limit of " +
                   std::to_string(MAX_PNG_ANCILLARY_BYTES) + " for an ancillary chunk");
    if (name == "IDAT") imageData += length;
    if (name == "IEND") break;
    pos += 12 + static_cast<std::size_t>(length);
  }
  if (imageData == 0) return Error("PNG data has no image data (IDAT)");
  const double pixelBytes = static_cast<double>(header.width) * header.height * channels * b[24] / 8;
  if (static_cast<double>(imageData) * DEFLATE_BEST_RATIO < pixelBytes)
    return Error("PNG image data is " + std::to_string(imageData) + " bytes, too little for " +
                 std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels");
  return {};
}

bool IsRestartMarker(std::uint8_t m) {
  return m >= 0xD0 && m <= 0xD7;
}

Result<void> CheckJpeg(std::span<const std::uint8_t> b) {
  int frames = 0, scans = 0;
  std::size_t pos = 2;  // after SOI
  for (;;) {
    // A file cut after its segments (in a scan, or before EOI) decodes quickly: the decoder fills
    // in what is missing, so only lengths that run past the end are refused.
    if (pos >= b.size()) return {};
    if (b[pos] != 0xFF) return Error("JPEG data is damaged: a marker was expected");
    while (pos < b.size() && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= b.size()) return {};
    const std::uint8_t marker = b[pos++];
    if (marker == 0xD9) return {};  // EOI
    if (marker == 0x01 || IsRestartMarker(marker) || marker == 0xD8) continue;
    if (b.size() - pos < 2) return {};
    const std::size_t length = static_cast<std::size_t>(Big16(&b[pos]));
    if (length < 2) return Error("JPEG data is damaged: a segment length is invalid");
    if (length > b.size() - pos)
      return Error("JPEG segment claims " + std::to_string(length) + " bytes, past the end of the file");
    if (IsFrameMarker(marker)) {
      if (++frames > 1) return Error("JPEG data has more than one frame header");
      const int components = length >= 8 ? b[pos + 7] : 0;
      if (components < 1 || components > 4 || length != 8 + 3 * static_cast<std::size_t>(components))
        return Error("JPEG frame header is malformed");
    }
    pos += length;
    if (marker != 0xDA) continue;
    // Each scan makes a progressive decoder pass over the whole image again: a small file of
    // thousands of scans would keep it busy for minutes.
    if (++scans > MAX_JPEG_SCANS)
      return Error("JPEG data has more than " + std::to_string(MAX_JPEG_SCANS) + " scans");
    // The scan's coded data runs to the next marker that is neither a stuffed 0xFF nor a restart.
    while (pos + 1 < b.size() &&
           !(b[pos] == 0xFF && b[pos + 1] != 0x00 && b[pos + 1] != 0xFF && !IsRestartMarker(b[pos + 1])))
      ++pos;
    if (pos + 1 >= b.size()) return {};
  }
}

}  // namespace

Result<void> CheckImageStructure(std::span<const std::uint8_t> bytes, const ImageHeader& header) {
  return header.format == ImageFormat::Png ? CheckPng(bytes, header) : CheckJpeg(bytes);
}

Result<ImageHeader> ReadCheckedImageHeader(std::span<const std::uint8_t> bytes) {
  auto header = ReadImageHeader(bytes);
  if (!header) return header;
  if (auto checked = CheckImageStructure(bytes, *header); !checked) return Error(checked.error());
  return header;
}

Result<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= PNG_MAGIC.size() && std::memcmp(bytes.data(), PNG_MAGIC.data(), PNG_MAGIC.size()) == 0)
    return ReadPng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes);
  if (bytes.empty()) return Error("image data is empty");
  return Error("image data is neither PNG nor JPEG");
}

}  // namespace engine
