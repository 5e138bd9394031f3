#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bakeui {

// An 8-bit RGBA image with straight alpha, rows from the top: the layout PNG files use.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
  const std::uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

// False (with the reason on stderr) when the file cannot be written.
bool SavePng(const RgbaImage& image, const std::string& path);

}  // namespace bakeui
