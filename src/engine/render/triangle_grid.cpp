/*
 * Sorts a mesh's triangles into a uniform grid over x and y, and finds those near a rectangle.
 * Build counts the triangles of each cell, turns the counts into offsets and fills one flat array.
 * Query walks the cells under the area, collects each triangle once and copies out its indices.
 * The grid stores triangle numbers, not indices, so Query needs the same triangle list that Build
 * was given.
 */
#include "engine/render/triangle_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// About this many triangles per cell: two board tiles' worth.
constexpr float TRIANGLES_PER_CELL = 8.0f;

}  // namespace

void TriangleGrid::Clear() {
  // Zero columns mean that there is no grid; Query tests this before it divides by a cell size or
  // reads a cell.
  columns_ = rows_ = 0;
  cellStart_.clear();
  cellTriangles_.clear();
  seen_.clear();
}

int TriangleGrid::CellX(float x) const {
  // Clamping puts points outside the bounds into the edge cells. It also catches the far edge
  // itself, where the division gives columns_, one past the last cell.
  return std::clamp(static_cast<int>(std::floor((x - bounds_.x) / cellWidth_)), 0, columns_ - 1);
}

int TriangleGrid::CellY(float y) const {
  return std::clamp(static_cast<int>(std::floor((y - bounds_.y) / cellHeight_)), 0, rows_ - 1);
}

void TriangleGrid::Build(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                         const Rect& bounds) {
  Clear();
  const std::size_t count = triangles.size() / 3;
  // Nothing to gain on a mesh that is a line or a point: Query then asks for a full draw.
  if (count == 0 || bounds.width <= 0 || bounds.height <= 0) return;
  bounds_ = bounds;
  // Square-ish cells over the mesh's bounds.
  const float cells = std::max(1.0f, static_cast<float>(count) / TRIANGLES_PER_CELL);
  const float w = bounds.width, h = bounds.height;
  // For 800 triangles over 20 by 5 units, cells is 100, columns_ is sqrt(400) = 20 and rows_ is
  // 100 / 20 = 5, so each cell is 1 by 1.
  columns_ = std::clamp(static_cast<int>(std::ceil(std::sqrt(cells * w / h))), 1, 4096);
  rows_ = std::clamp(static_cast<int>(std::ceil(cells / static_cast<float>(columns_))), 1, 4096);
  cellWidth_ = w / static_cast<float>(columns_);
  cellHeight_ = h / static_cast<float>(rows_);

  struct Span {
    int x0, x1, y0, y1;
  };
  std::vector<Span> spans(count);
  cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
  for (std::size_t t = 0; t < count; ++t) {
    const Vec3& a = vertices[static_cast<std::size_t>(triangles[t * 3])];
    const Vec3& b = vertices[static_cast<std::size_t>(triangles[t * 3 + 1])];
    const Vec3& c = vertices[static_cast<std::size_t>(triangles[t * 3 + 2])];
    // The span covers the triangle's bounding box, so a triangle can be listed in a cell that it
    // does not touch.
    Span s{CellX(std::min({a.x, b.x, c.x})), CellX(std::max({a.x, b.x, c.x})),
           CellY(std::min({a.y, b.y, c.y})), CellY(std::max({a.y, b.y, c.y}))};
    spans[t] = s;
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x) ++cellStart_[static_cast<std::size_t>(y * columns_ + x) + 1];
  }
  // Counts were stored one slot late, so the running sum yields starts: counts 2, 0, 3 stand as 0,
  // 2, 0, 3 and become 0, 2, 2, 5. Cell 1 is empty, and the last value is the total.
  for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellTriangles_.assign(static_cast<std::size_t>(cellStart_.back()), 0);
  // The next free slot of each cell; it advances while cellStart_ keeps the starts.
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t t = 0; t < count; ++t) {
    const Span& s = spans[t];
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x)
        cellTriangles_[static_cast<std::size_t>(fill[static_cast<std::size_t>(y * columns_ + x)]++)] =
            static_cast<int>(t);
  }
  seen_.assign(count, 0);
  query_ = 0;
}

bool TriangleGrid::Query(const Rect& area, const std::vector<int>& triangles, std::vector<int>& out) {
  out.clear();
  if (columns_ == 0) return false;
  if (area.x <= bounds_.x && area.y <= bounds_.y && area.xMax() >= bounds_.xMax() &&
      area.yMax() >= bounds_.yMax())
    return false;
  // True with an empty list means that nothing is to be drawn, whereas false asks for the whole
  // mesh.
  if (!area.Overlaps(bounds_)) return true;
  // When the counter wraps to 0, old stamps could match new query numbers and hide triangles, so
  // all are wiped and counting restarts at 1.
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  hits_.clear();
  const int x0 = CellX(area.x), x1 = CellX(area.xMax()), y0 = CellY(area.y), y1 = CellY(area.yMax());
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const std::size_t cell = static_cast<std::size_t>(y * columns_ + x);
      for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
        const int t = cellTriangles_[static_cast<std::size_t>(i)];
        if (seen_[static_cast<std::size_t>(t)] == query_) continue;
        seen_[static_cast<std::size_t>(t)] = query_;
        hits_.push_back(t);
      }
    }
  // Triangles keep their order, so overlapping ones stack as they would in a full draw.
  std::sort(hits_.begin(), hits_.end());
  out.reserve(hits_.size() * 3);
  for (int t : hits_) {
    const std::size_t base = static_cast<std::size_t>(t) * 3;
    out.insert(out.end(), {triangles[base], triangles[base + 1], triangles[base + 2]});
  }
  return true;
}

}  // namespace engine
