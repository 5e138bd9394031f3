#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// Buckets a mesh's triangles by area, so a zoomed-in camera hands the backend only the triangles
// near its view: the software renderer pays for every triangle it is given, even off screen.
// Built once per geometry; queries cost the cells and triangles in the area, not the mesh.
class TriangleGrid {
 public:
  void Build(const std::vector<Vec3>& vertices, const std::vector<int>& triangles, const Rect& bounds);
  void Clear();

  // Writes the index triples of the triangles that may overlap `area` (local space), in their
  // original order. False when the area holds the whole mesh: draw every triangle then.
  bool Query(const Rect& area, const std::vector<int>& triangles, std::vector<int>& out);

 private:
  int CellX(float x) const;
  int CellY(float y) const;

  Rect bounds_;
  int columns_ = 0, rows_ = 0;
  float cellWidth_ = 1, cellHeight_ = 1;
  std::vector<int> cellStart_;  // triangles of cell c: cellTriangles_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<int> cellTriangles_;
  std::vector<std::uint32_t> seen_;  // per triangle, the query that last collected it
  std::uint32_t query_ = 0;
  std::vector<int> hits_;
};

}  // namespace engine
