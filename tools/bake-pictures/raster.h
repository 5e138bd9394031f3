#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

// Premultiplied RGBA in floats 0..1, rows top-down (y = 0 is the top row), as artists think of a
// picture. Conversion to the engine's bottom-up textures happens only when a file is written.
struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;

  Image() = default;
  Image(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
  Pixel& At(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  const Pixel& At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The smallest rectangle holding every pixel with alpha above `minAlpha`; an empty image when none.
Image CropToContent(const Image& src, float minAlpha = 1.0f / 255.0f);

// Draws `src` over `dst` scaled into the rectangle (x, y, w, h) of dst pixels, bilinear, optionally
// mirrored left to right. Both are premultiplied, so "over" is a plain sum.
void DrawScaled(Image& dst, const Image& src, float x, float y, float w, float h, bool mirror);

// Area-averages (premultiplied, so edges do not darken or lighten) by a whole factor.
Image Downsample(const Image& src, int factor);

// Writes an image as a PNG; straight (not premultiplied) bytes are given top-down.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaTopDown);

}  // namespace bake
