// The image header check and the decoder, within a picture's limits.
#include <cstdint>
#include <span>
#include <string>

#include "engine/image/image_codec.h"
#include "engine/image/image_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  (void)engine::ReadImageHeader(bytes);
  (void)engine::DecodeImage(bytes,
                            {.maxWidth = 256, .maxHeight = 256, .maxPixels = 65536, .maxBytes = 1 << 20});
  return 0;
}
