#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "rgba_image.h"
#include "shape.h"

namespace bakeui {

using engine::Color;

// The colour of a shape at a point (design units), straight alpha.
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
Paint LinearGradient(Vec2 a, Color ca, Vec2 b, Color cb);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);

Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);

// A drawing surface sampled `supersample` times per pixel in each direction and averaged down
// in Resolve(). Shapes come in design units; `designScale` output pixels make one design unit, so
// one drawing routine serves every output size.
class Canvas {
 public:
  Canvas(int width, int height, float designScale = 1, int supersample = 4);

  int width() const { return width_; }
  int height() const { return height_; }
  float designScale() const { return scale_; }

  void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
  void Fill(const Shape& shape, Color c) { Fill(shape, Solid(c)); }
  // A soft-edged fill (drop shadows, glows): the edge fades over `blur` design units each side.
  void Soft(const Shape& shape, Color c, float blur);
  // Centred text in the given font, `size` design units high, with an optional outline.
  void Text(const std::string& utf8, const std::string& fontPath, float size, Vec2 centre, Color c,
            float outline = 0, Color outlineColor = {});
  // Copies an image at (x, y) output pixels with alpha blending, unscaled.
  void Place(const RgbaImage& image, int x, int y);

  RgbaImage Resolve() const;

 private:
  template <typename Coverage>
  void Composite(const Box& bounds, const Paint& paint, float opacity, Coverage coverage);
  void Blend(std::size_t index, Color c, float coverage);

  int width_;
  int height_;
  float scale_;
  int ss_;
  int hiWidth_;
  int hiHeight_;
  std::vector<float> premultiplied_;  // 4 floats per sample
};

}  // namespace bakeui
