#pragma once

#include <algorithm>

#include "engine/math/affine.h"
#include "engine/math/vec.h"

namespace engine {

// The axis-aligned bounds of a rectangle after an affine map (turned rectangles grow to fit).
inline Rect TransformRect(const Affine& m, const Rect& r) {
  const Vec2 corners[4] = {m.Apply(Vec2{r.x, r.y}), m.Apply(Vec2{r.xMax(), r.y}), m.Apply(Vec2{r.xMax(), r.yMax()}),
                           m.Apply(Vec2{r.x, r.yMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
