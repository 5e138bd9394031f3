/*
 * Writes an image to a PNG file by copying its rows in reverse order into a texture and handing
 * that to the engine's encoder.
 */
#include "rgba_image.h"

#include <cstdio>
#include <cstring>

#include "engine/image/image_codec.h"
#include "engine/image/texture.h"

namespace bakeui {

bool SavePng(const RgbaImage& image, const std::string& path) {
  // Textures keep the bottom row first; our images are drawn top-down.
  std::vector<std::uint8_t> bottomUp(image.pixels.size());
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    // With a height of 3, source row 0 lands in row 2 and row 1 stays put.
    std::memcpy(&bottomUp[static_cast<std::size_t>(image.height - 1 - y) * row],
                &image.pixels[static_cast<std::size_t>(y) * row], row);
  }
  engine::Texture texture(image.width, image.height, std::move(bottomUp));
  if (!engine::SavePngFile(path, texture)) {
    std::fprintf(stderr, "bake-ui: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace bakeui
