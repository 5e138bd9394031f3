#include "engine/render/vector_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// A sharp corner's rim reaches no further out than this many edge widths.
constexpr float MITER_LIMIT = 2;
// Bands of a rectangle's blend: steps of a fraction of a colour level for the blends scenes use.
constexpr int GRADIENT_BANDS = 96;
// World units within which a point counts as lying on the bounds.
constexpr float ON_BOUNDS = 1e-4f;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

float SignedArea(std::span<const Vec2> points) {
  float area = 0;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    area += Cross(points[j], points[i]);
  return area * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon: triangles of indices into `points`.
std::vector<int> Triangulate(std::span<const Vec2> points) {
  std::vector<int> left(points.size()), out;
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  while (left.size() > 3) {
    const std::size_t m = left.size();
    bool clipped = false;
    for (std::size_t k = 0; k < m && !clipped; ++k) {
      const int a = left[(k + m - 1) % m], b = left[k], c = left[(k + 1) % m];
      const Vec2 pa = points[static_cast<std::size_t>(a)], pb = points[static_cast<std::size_t>(b)],
                 pc = points[static_cast<std::size_t>(c)];
      if (Cross(pb - pa, pc - pb) <= 0) continue;
      bool empty = true;
      for (int other : left)
        if (other != a && other != b && other != c &&
            InTriangle(points[static_cast<std::size_t>(other)], pa, pb, pc))
          empty = false;
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
    }
    // Nothing left to clip (a polygon that crosses itself): what remains as a fan.
    if (!clipped) break;
  }
  for (std::size_t k = 1; k + 1 < left.size(); ++k) out.insert(out.end(), {left[0], left[k], left[k + 1]});
  return out;
}

Vec2 Normalised(Vec2 v) {
  const float length = std::hypot(v.x, v.y);
  return length > 0 ? Vec2{v.x / length, v.y / length} : Vec2{0, 0};
}

}  // namespace

int VectorShapes::SegmentsFor(float radius, float pixelsPerUnit) {
  const float n = std::numbers::pi_v<float> * std::sqrt(std::max(0.0f, radius * pixelsPerUnit));
  return std::clamp(static_cast<int>(std::ceil(n)), 12, 512);
}

int VectorShapes::Part::Add(Vec2 at, Vec2 shiftBy, Color color) {
  base.push_back(at);
  shift.push_back(shiftBy);
  colors.push_back(color);
  return static_cast<int>(base.size()) - 1;
}

void VectorShapes::AddRect(Rect rect, Color top, Color bottom) {
  // A blend as bands of one colour each, too many to tell apart: a rasteriser fills a triangle of
  // one colour far faster than one whose colour it must work out pixel by pixel.
  const int bands = top == bottom ? 1 : GRADIENT_BANDS;
  for (int i = 0; i < bands; ++i) {
    const float t0 = static_cast<float>(i) / static_cast<float>(bands);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(bands);
    const Color c = Color::Lerp(top, bottom, (t0 + t1) * 0.5f);
    const float y1 = rect.yMax() - rect.height * t0, y0 = rect.yMax() - rect.height * t1;
    const int first = fill_.Add({rect.x, y0}, {}, c);
    fill_.Add({rect.x, y1}, {}, c);
    fill_.Add({rect.xMax(), y1}, {}, c);
    fill_.Add({rect.xMax(), y0}, {}, c);
    for (int k : {0, 1, 2, 0, 2, 3}) fill_.triangles.push_back(first + k);
  }
}

void VectorShapes::AddPolygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  std::vector<Vec2> outline(points.begin(), points.end());
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  AddOutline(outline, color);
}

void VectorShapes::AddEllipse(Vec2 centre, Vec2 radii, Color color, int segments) {
  if (segments < 3 || radii.x <= 0 || radii.y <= 0) return;
  std::vector<Vec2> outline;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    outline.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
  }
  AddOutline(outline, color);
}

void VectorShapes::AddOutline(std::span<const Vec2> outline, Color color) {
  const std::size_t n = outline.size();
  const bool bounded = bounds_.width > 0 && bounds_.height > 0;
  const Color clear{color.r, color.g, color.b, 0};
  std::vector<int> inner(n);
  std::vector<Vec2> rims(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = outline[i], before = outline[(i + n - 1) % n], after = outline[(i + 1) % n];
    // Outward normals of the two edges at the point (counter-clockwise: the outside is to the right).
    const Vec2 d1 = Normalised(p - before), d2 = Normalised(after - p);
    const Vec2 n1{d1.y, -d1.x}, n2{d2.y, -d2.x};
    const Vec2 bisector = Normalised(n1 + n2);
    const float along = bisector.x * n1.x + bisector.y * n1.y;
    Vec2 rim = bisector * std::min(MITER_LIMIT, along > 0 ? 1 / along : MITER_LIMIT);
    // No rim across the world's edge: nothing lies beyond it to blend with.
    if (bounded) {
      if (std::abs(p.x - bounds_.x) < ON_BOUNDS || std::abs(p.x - bounds_.xMax()) < ON_BOUNDS) rim.x = 0;
      if (std::abs(p.y - bounds_.y) < ON_BOUNDS || std::abs(p.y - bounds_.yMax()) < ON_BOUNDS) rim.y = 0;
    }
    rims[i] = rim;
    inner[i] = fill_.Add(p, rim * -0.5f, color);
  }
  for (int k : Triangulate(outline)) fill_.triangles.push_back(inner[static_cast<std::size_t>(k)]);
  // A rim along every edge that is not straight along an axis, where a pixel grid shows steps.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const Vec2 d = outline[j] - outline[i];
    if (std::abs(d.x) < ON_BOUNDS || std::abs(d.y) < ON_BOUNDS) continue;
    const int a = rim_.Add(outline[i], rims[i] * -0.5f, color),
              b = rim_.Add(outline[j], rims[j] * -0.5f, color);
    const int c = rim_.Add(outline[j], rims[j] * 0.5f, clear),
              e = rim_.Add(outline[i], rims[i] * 0.5f, clear);
    for (int k : {a, e, c, a, c, b}) rim_.triangles.push_back(k);
  }
}

void VectorShapes::Part::WritePositions(Mesh& mesh, float edgeWidth) const {
  std::vector<Vec3> vertices(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    const Vec2 p = base[i] + shift[i] * edgeWidth;
    vertices[i] = {p.x, p.y, 0};
  }
  mesh.SetVertices(std::move(vertices));
}

void VectorShapes::Part::Build(Mesh& mesh, float edgeWidth) const {
  mesh.SetTriangles({});
  WritePositions(mesh, edgeWidth);
  mesh.SetColors(colors);
  mesh.SetTriangles(triangles);
}

void VectorShapes::Build(Mesh& fills, Mesh& rims, float edgeWidth) const {
  fill_.Build(fills, edgeWidth);
  rim_.Build(rims, edgeWidth);
}

void VectorShapes::WritePositions(Mesh& fills, Mesh& rims, float edgeWidth) const {
  fill_.WritePositions(fills, edgeWidth);
  rim_.WritePositions(rims, edgeWidth);
}

}  // namespace engine
