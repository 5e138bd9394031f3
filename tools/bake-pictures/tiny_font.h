#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace bake {

// A straight RGBA canvas, top-down, for sheets and previews.
struct Canvas {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  Canvas(int w, int h, std::uint32_t rgb);
  void Put(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // Blends a straight colour with coverage `alpha` 0..1.
  void Blend(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, float alpha);
  void FillRect(int x, int y, int w, int h, std::uint32_t rgb);
};

// 3 x 5 pixel capitals, digits and a little punctuation; anything else is drawn as a space.
// Each glyph cell is 4 x 6 (one pixel of spacing), scaled by `scale`.
void DrawText(Canvas& canvas, int x, int y, std::string_view text, int scale, std::uint32_t rgb);
int TextWidth(std::string_view text, int scale);

}  // namespace bake
