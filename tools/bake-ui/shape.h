#pragma once

#include <functional>
#include <vector>

#include "engine/math/vec.h"

namespace bakeui {

using engine::Vec2;

// Axis-aligned bounds in design units; shapes are only sampled inside them.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box Grown(float r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
  Box United(const Box& o) const;
  Box Intersected(const Box& o) const;
};

// A shape is a signed distance (negative inside) in design units, with y pointing down.
// Edges are anti-aliased from the distance, so every shape stays sharp at any size.
struct Shape {
  std::function<float(Vec2)> sdf;
  Box bounds;

  float operator()(Vec2 p) const { return sdf(p); }
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Capsule(Vec2 a, Vec2 b, float radius);  // a segment with round ends
// A closed polygon; corners can be softened afterwards with Dilate of a shrunk polygon.
Shape Polygon(std::vector<Vec2> points);
// An open polyline of round-capped strokes, e.g. a path or a bent arrow.
Shape Polyline(std::vector<Vec2> points, float radius);
// An arc of a ring between two angles (radians, 0 = +x, clockwise on screen), with round caps.
Shape Arc(Vec2 centre, float radius, float from, float to, float halfWidth);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& cut);
Shape Dilate(const Shape& s, float r);  // negative r shrinks
Shape Outline(const Shape& s, float halfWidth);
Shape Translate(const Shape& s, Vec2 d);
Shape Rotate(const Shape& s, Vec2 pivot, float radians);
Shape Scale(const Shape& s, Vec2 pivot, float k);

// Points of a smooth curve through the given points (Catmull-Rom), `steps` per span.
std::vector<Vec2> SmoothCurve(const std::vector<Vec2>& points, int steps);

}  // namespace bakeui
