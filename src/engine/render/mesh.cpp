#include "engine/render/mesh.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/math/rect_bounds.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  colors_.resize(vertices_.size(), Color::White());
  localBounds_ = BoundsOfPoints(std::span<const Vec3>(vertices_));
  ++geometryVersion_;
  NewColorEpoch();
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (colors.size() != vertices_.size()) {
    Log::Warning("Mesh: " + std::to_string(colors.size()) + " colours for " +
                 std::to_string(vertices_.size()) + " vertices; colours left unchanged");
    return false;
  }
  colors_ = std::move(colors);
  NewColorEpoch();
  return true;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  maxIndex_ = -1;
  minIndex_ = 0;
  for (int i : triangles_) {
    maxIndex_ = std::max(maxIndex_, i);
    minIndex_ = std::min(minIndex_, i);
  }
  // A trailing partial triangle would be rejected by the backend as a whole.
  triangles_.resize(triangles_.size() - triangles_.size() % 3);
  ++geometryVersion_;
}

void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  triangles_.clear();
  localBounds_ = {};
  maxIndex_ = -1;
  minIndex_ = 0;
  ++geometryVersion_;
  NewColorEpoch();
}

void Mesh::SetQuadColor(int quadIndex, Color color) {
  SetVertexColors(quadIndex * 4, 4, color);
}

void Mesh::SetVertexColors(int first, int count, Color color) {
  if (first < 0 || count <= 0 || first > vertexCount() - count) return;
  std::fill_n(colors_.begin() + first, count, color);
  // Past one mesh's worth of logged writes, one full refresh is cheaper than replaying the log.
  loggedVertices_ += static_cast<std::size_t>(count);
  if (loggedVertices_ > vertices_.size()) {
    NewColorEpoch();
    return;
  }
  // Never merged into the last range: a renderer may already have applied it.
  colorLog_.push_back({first, count});
}

void Mesh::NewColorEpoch() {
  ++colorEpoch_;
  colorLog_.clear();
  loggedVertices_ = 0;
}

}  // namespace engine
