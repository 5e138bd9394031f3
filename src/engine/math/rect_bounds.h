#pragma once

#include <algorithm>
#include <span>

#include "engine/math/affine.h"
#include "engine/math/vec.h"

namespace engine {

// The smallest axis-aligned rectangle holding every point (x and y only); empty for no points.
template <typename Point>
Rect BoundsOfPoints(std::span<const Point> points) {
  if (points.empty()) return {};
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The axis-aligned bounds of a rectangle after an affine map (turned rectangles grow to fit).
inline Rect TransformRect(const Affine& m, const Rect& r) {
  const Vec2 corners[4] = {m.Apply(Vec2{r.x, r.y}), m.Apply(Vec2{r.xMax(), r.y}),
                           m.Apply(Vec2{r.xMax(), r.yMax()}), m.Apply(Vec2{r.x, r.yMax()})};
  return BoundsOfPoints(std::span<const Vec2>(corners));
}

// The overlap of two rectangles; an empty rectangle when they do not overlap.
inline Rect Intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
