/*
 * Turns a colour texture into an opaque gray one, pixel by pixel, either in a new texture or in
 * one the caller keeps.
 */
#include "game/create/gray_image.h"

#include "game/create/photo_fit.h"

namespace game {

std::uint8_t GrayLevel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Pure red gives 0.299 x 255 = 76.245, so level 76.
  const float luma = 0.299f * (static_cast<float>(r) / 255.0f) + 0.587f * (static_cast<float>(g) / 255.0f) +
                     0.114f * (static_cast<float>(b) / 255.0f);
  return static_cast<std::uint8_t>(RoundHalfEven(255.0f * luma));
}

void FillGrayImage(const engine::Texture& color, engine::Texture& gray) {
  // The loop below takes its count from the colour image and walks both buffers in step, so the
  // sizes must match before it starts.
  if (gray.width() != color.width() || gray.height() != color.height())
    gray.Replace(color.width(), color.height(), {});
  const std::uint8_t* in = color.data();
  std::uint8_t* out = gray.MutableData();
  const std::size_t count = color.pixels().size() / 4;
  for (std::size_t i = 0; i < count; ++i, in += 4, out += 4) {
    // All four bytes must be zero: black with alpha 1 becomes opaque black.
    if ((in[0] | in[1] | in[2] | in[3]) == 0) {
      out[0] = out[1] = out[2] = out[3] = 0;
      continue;
    }
    const std::uint8_t y = GrayLevel(in[0], in[1], in[2]);
    out[0] = out[1] = out[2] = y;
    out[3] = 255;
  }
}

engine::Texture MakeGrayImage(const engine::Texture& color) {
  engine::Texture gray(color.width(), color.height());
  FillGrayImage(color, gray);
  return gray;
}

}  // namespace game
