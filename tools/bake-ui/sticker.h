#pragma once

#include <vector>

#include "canvas.h"

namespace bakeui {

// The house look: filled shapes each ringed by the ink outline, one soft shadow under the whole
// silhouette, and outline-free details (highlights, glints) on top.
class Sticker {
 public:
  void Add(const Shape& shape, const Paint& paint);
  void Add(const Shape& shape, Color c) { Add(shape, Solid(c)); }
  void Detail(const Shape& shape, const Paint& paint);
  void Detail(const Shape& shape, Color c) { Detail(shape, Solid(c)); }
  // A stroke in ink without a fill of its own (inner lines such as a map's folds).
  void Line(const Shape& shape);

  void Draw(Canvas& canvas, float outline, bool shadow = true) const;

 private:
  enum class Kind { Outlined, Detail, Line };
  struct Layer {
    Shape shape;
    Paint paint;
    Kind kind;
  };
  std::vector<Layer> layers_;
};

}  // namespace bakeui
