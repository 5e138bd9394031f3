#pragma once

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// A uniform grid of buckets over 2D rectangles, for finding the few items near a point or inside a
// view among thousands without touching the rest. Rebuilt as a whole when its items change.
template <class Item>
class GridIndex {
 public:
  explicit GridIndex(float cellSize = 1.0f) : cellSize_(cellSize > 0 ? cellSize : 1.0f) {}

  void Clear() {
    cells_.clear();
    count_ = 0;
  }
  void Insert(const Rect& bounds, Item item) {
    ForEachCell(bounds, [&](long long key) { cells_[key].push_back(item); });
    ++count_;
  }
  std::size_t size() const { return count_; }

  // Calls fn(item) for every item whose cell overlaps `area`; an item spanning several cells can be
  // reported once per cell, so callers that care test the exact bounds (and de-duplicate).
  template <class Fn>
  void Query(const Rect& area, Fn&& fn) const {
    ForEachCell(area, [&](long long key) {
      auto it = cells_.find(key);
      if (it == cells_.end()) return;
      for (const Item& item : it->second) fn(item);
    });
  }

 private:
  static long long Key(long long cx, long long cy) { return (cx << 32) ^ (cy & 0xffffffffLL); }

  template <class Fn>
  void ForEachCell(const Rect& r, Fn&& fn) const {
    auto lo = [&](float v) { return static_cast<long long>(std::floor(v / cellSize_)); };
    long long x0 = lo(r.x), x1 = lo(r.x + r.width), y0 = lo(r.y), y1 = lo(r.y + r.height);
    // A huge query (a camera zoomed far out) walks the cells that exist rather than the area.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<long long>(cells_.size()) * 4 + 64) {
      for (auto& [key, items] : cells_) {
        long long cx = key >> 32;
        long long cy = static_cast<int>(key & 0xffffffffLL);
        if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) fn(key);
      }
      return;
    }
    for (long long cx = x0; cx <= x1; ++cx)
      for (long long cy = y0; cy <= y1; ++cy) fn(Key(cx, cy));
  }

  float cellSize_;
  std::unordered_map<long long, std::vector<Item>> cells_;
  std::size_t count_ = 0;
};

}  // namespace engine
