/*
 * Builds shapes as closures that give the signed distance from a point to an edge, each paired
 * with a box around it. Primitives capture their measurements by value and combinators capture
 * copies of their operands, so a result outlives its inputs and evaluating it walks down the
 * nested closures. Moving, turning and scaling map the query point back into the original shape,
 * while the bounds are mapped forward.
 */
#include "shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace bakeui {

namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

// Projects p onto the line through a and b and clamps to the segment. For a = (0,0), b = (10,0), p
// = (13,4), h is 1.3 clamped to 1, and the distance to b is 5.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a;
  Vec2 ba = b - a;
  float len2 = Dot(ba, ba);
  // Equal end points would divide by zero; h = 0 then measures to a.
  float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length();
}

Box PointsBox(const std::vector<Vec2>& points) {
  // Starts inside out so that the first point sets all four sides; without points it stays that
  // way.
  Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (Vec2 p : points) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

}  // namespace

Box Box::United(const Box& o) const {
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that do not overlap give an inverted result, with x0 > x1 or y0 > y1.
Box Box::Intersected(const Box& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Shape Circle(Vec2 centre, float radius) {
  return {[=](Vec2 p) { return (p - centre).Length() - radius; },
          {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
  // A first-order distance estimate: exact on the axes' ends and close elsewhere, also far
  // outside, which soft shadows rely on.
  return {[=](Vec2 p) {
            Vec2 d = p - centre;
            float k0 = Vec2(d.x / radii.x, d.y / radii.y).Length();
            float k1 = Vec2(d.x / (radii.x * radii.x), d.y / (radii.y * radii.y)).Length();
            // At the centre the quotient would be 0/0; the nearest edge lies one smaller radius
            // away.
            if (k1 <= 0) return -std::min(radii.x, radii.y);
            // With radii (4,2) and d = (8,0), k0 is 2 and k1 is 0.5, which gives 4, the true
            // distance.
            return k0 * (k0 - 1.0f) / k1;
          },
          {centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y}};
}

Shape RoundRect(float x, float y, float w, float h, float radius) {
  // Keeps the half extents below from going negative: a 20 by 10 box asked for radius 8 gets 5.
  radius = std::min({radius, w / 2, h / 2});
  Vec2 c{x + w / 2, y + h / 2};
  Vec2 half{w / 2 - radius, h / 2 - radius};
  return {[=](Vec2 p) {
            float qx = std::abs(p.x - c.x) - half.x;
            float qy = std::abs(p.y - c.y) - half.y;
            float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
            // The first term is zero inside the inner box, where the larger of qx and qy gives the
            // nearest side instead.
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          {x, y, x + w, y + h}};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return {[=](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, PointsBox({a, b}).Grown(radius)};
}

Shape Polygon(std::vector<Vec2> points) {
  Box bounds = PointsBox(points);
  return {[pts = std::move(points)](Vec2 p) {
            float d = std::numeric_limits<float>::max();
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
              // Even-odd test with a ray towards +x. Horizontal edges fail the first comparison,
              // so the division never sees a zero height, and a corner level with p is not counted
              // twice for two edges passing through it.
              if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                  p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
                inside = !inside;
              }
            }
            return inside ? -d : d;
          },
          bounds};
}

Shape Polyline(std::vector<Vec2> points, float radius) {
  Box bounds = PointsBox(points).Grown(radius);
  return {[pts = std::move(points), radius](Vec2 p) {
            float d = std::numeric_limits<float>::max();
            // A single point has no segment, so d stays huge and nothing is drawn.
            for (std::size_t i = 1; i < pts.size(); ++i)
              d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
            return d - radius;
          },
          bounds};
}

Shape Arc(Vec2 centre, float radius, float from, float to, float halfWidth) {
  std::vector<Vec2> pts;
  // About one chord per two units of arc length, at least 8: radius 40 over half a turn gives 62.
  int steps = std::max(8, static_cast<int>(std::abs(to - from) * radius / 2));
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    pts.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  return Polyline(std::move(pts), halfWidth);
}

Shape Union(const Shape& a, const Shape& b) {
  return {[a, b](Vec2 p) { return std::min(a(p), b(p)); }, a.bounds.United(b.bounds)};
}

Shape Union(const std::vector<Shape>& shapes) {
  // The list must hold at least one shape.
  Shape u = shapes.front();
  for (std::size_t i = 1; i < shapes.size(); ++i) u = Union(u, shapes[i]);
  return u;
}

Shape Intersect(const Shape& a, const Shape& b) {
  return {[a, b](Vec2 p) { return std::max(a(p), b(p)); }, a.bounds.Intersected(b.bounds)};
}

Shape Subtract(const Shape& a, const Shape& cut) {
  // Negating the cut turns it inside out, so only points in a and outside the cut stay negative.
  // Cutting adds nothing, so a's bounds still hold.
  return {[a, cut](Vec2 p) { return std::max(a(p), -cut(p)); }, a.bounds};
}

Shape Dilate(const Shape& s, float r) {
  // A negative r keeps the old box, which still encloses the shrunk shape.
  return {[s, r](Vec2 p) { return s(p) - r; }, s.bounds.Grown(std::max(r, 0.0f))};
}

Shape Outline(const Shape& s, float halfWidth) {
  // The band lies on both sides of the edge, 2 * halfWidth across.
  return {[s, halfWidth](Vec2 p) { return std::abs(s(p)) - halfWidth; }, s.bounds.Grown(halfWidth)};
}

Shape Translate(const Shape& s, Vec2 d) {
  return {[s, d](Vec2 p) { return s(p - d); },
          {s.bounds.x0 + d.x, s.bounds.y0 + d.y, s.bounds.x1 + d.x, s.bounds.y1 + d.y}};
}

Shape Rotate(const Shape& s, Vec2 pivot, float radians) {
  float c = std::cos(radians);
  float sn = std::sin(radians);
  // The rotated bounds: the box around the rotated corners.
  const Box& b = s.bounds;
  std::vector<Vec2> corners;
  for (Vec2 q : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
    Vec2 d = q - pivot;
    corners.push_back({pivot.x + d.x * c - d.y * sn, pivot.y + d.x * sn + d.y * c});
  }
  return {[s, pivot, c, sn](Vec2 p) {
            Vec2 d = p - pivot;
            // Turns the query point by the opposite angle to the corners above.
            return s(Vec2{pivot.x + d.x * c + d.y * sn, pivot.y - d.x * sn + d.y * c});
          },
          PointsBox(corners)};
}

Shape Scale(const Shape& s, Vec2 pivot, float k) {
  const Box& b = s.bounds;
  // Multiplying by k brings the distance back to outer units, so edge softening keeps its width. k
  // must be positive: zero divides, and a negative one swaps inside and outside.
  return {[s, pivot, k](Vec2 p) { return s(pivot + (p - pivot) / k) * k; },
          {pivot.x + (b.x0 - pivot.x) * k, pivot.y + (b.y0 - pivot.y) * k, pivot.x + (b.x1 - pivot.x) * k,
           pivot.y + (b.y1 - pivot.y) * k}};
}

std::vector<Vec2> SmoothCurve(const std::vector<Vec2>& points, int steps) {
  std::vector<Vec2> out;
  if (points.size() < 2) return points;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // The first and last spans lack an outer neighbour, so the end point is used twice.
    Vec2 p0 = points[i == 0 ? 0 : i - 1];
    Vec2 p1 = points[i];
    Vec2 p2 = points[i + 1];
    Vec2 p3 = points[std::min(i + 2, points.size() - 1)];
    // t stops short of 1 because the next span starts there; three points with 4 steps give 2 * 4
    // + 1 = 9.
    for (int s = 0; s < steps; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(steps);
      float t2 = t * t;
      float t3 = t2 * t;
      Vec2 q = (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
               0.5f;
      out.push_back(q);
    }
  }
  out.push_back(points.back());
  return out;
}

}  // namespace bakeui
