#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format;
  int width;
  int height;
};

// Recognises PNG and JPEG by their magic bytes and reads the size from the PNG IHDR chunk or the
// JPEG frame header (SOFn) without decoding anything. Nothing, with a reason, for other data.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
