/*
 * Draws rectangles and small bitmap text into a byte canvas. DrawText finds a glyph for each
 * character and paints every set bit as a square through FillRect, which in turn goes through Put.
 * Put and Blend clip to the canvas, so text and rectangles may run over its edges. Both leave the
 * pixel opaque.
 */
#include "tiny_font.h"

#include <array>
#include <cctype>

namespace bake {
namespace {

// Rows top to bottom, three bits each (4 = left pixel).
struct Glyph {
  char c;
  std::array<std::uint8_t, 5> rows;
};

constexpr Glyph GLYPHS[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'#', {5, 7, 5, 7, 5}}, {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}},
    {'/', {1, 1, 2, 4, 4}}, {'x', {0, 5, 2, 5, 0}},
};

// Letters are looked up as capitals, except 'x', which has a glyph of its own. The unsigned char
// cast is needed because std::toupper is undefined for negative values. Null means there is no
// glyph, and DrawText then leaves a gap.
const Glyph* Find(char c) {
  if (c != 'x') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : GLYPHS)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

Canvas::Canvas(int w, int h, std::uint32_t rgb)
    : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
  // Besides the colour this sets every alpha byte to 255, so a new canvas is opaque.
  FillRect(0, 0, w, h, rgb);
}

void Canvas::Put(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p =
      rgba.data() +
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = 255;
}

void Canvas::Blend(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, float alpha) {
  if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0) return;
  std::uint8_t* p =
      rgba.data() +
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  // Moves the old byte towards the new one and rounds: from 100 to 200 at alpha 0.25 gives 125.5,
  // cut to 125. Alpha must not exceed 1, or the result can leave the byte range.
  auto mix = [alpha](std::uint8_t d, std::uint8_t s) {
    return static_cast<std::uint8_t>(static_cast<float>(d) +
                                     (static_cast<float>(s) - static_cast<float>(d)) * alpha + 0.5f);
  };
  p[0] = mix(p[0], r);
  p[1] = mix(p[1], g);
  p[2] = mix(p[2], b);
  p[3] = 255;
}

// Takes the colour as 0xRRGGBB and ignores the top byte. A zero or negative width or height paints
// nothing.
void Canvas::FillRect(int x, int y, int w, int h, std::uint32_t rgb) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      Put(xx, yy, static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb));
}

void DrawText(Canvas& canvas, int x, int y, std::string_view text, int scale, std::uint32_t rgb) {
  for (char c : text) {
    if (const Glyph* g = Find(c)) {
      // 4 >> col is 4, 2 and 1 for columns 0 to 2, so a row value of 5 lights the two outer
      // pixels.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g->rows[static_cast<std::size_t>(row)] & (4 >> col))
            canvas.FillRect(x + col * scale, y + row * scale, scale, scale, rgb);
    }
    // Outside the lookup, so a character without a glyph still takes up its cell.
    x += 4 * scale;
  }
}

// Leaves out the spacing after the last glyph: three characters at scale 2 are 3 * 4 * 2 - 2 = 22
// pixels wide.
int TextWidth(std::string_view text, int scale) {
  return static_cast<int>(text.size()) * 4 * scale - scale;
}

}  // namespace bake
