#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// Vertices in the owner's local space, one colour per vertex and triangles (three indices each).
// Geometry changes rebuild what the renderer caches; colour changes through SetQuadColor and
// SetVertexColors are recorded as ranges so that a renderer patches only those vertices.
class Mesh {
 public:
  // A range of vertices whose colour changed.
  struct ColorRange {
    int first;
    int count;
  };

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Colours follow the vertex count: kept where they exist, white for new vertices.
  void SetVertices(std::vector<Vec3> vertices);
  // Needs one colour per vertex; any other count is refused with a log line.
  bool SetColors(std::vector<Color> colors);
  void SetTriangles(std::vector<int> triangles);
  void Clear();

  // Rewrites the colours in place, without building and moving a new array: `write` gets one
  // colour per vertex to change as it likes. Renderers then refresh every colour, as after SetColors.
  template <class F>
  void WriteColors(F&& write) {
    write(std::span<Color>(colors_));
    NewColorEpoch();
  }

  // The four vertices 4q .. 4q + 3 of quad q; out of range does nothing. O(1).
  void SetQuadColor(int quadIndex, Color color);
  void SetVertexColors(int first, int count, Color color);

  // Bounds of the vertices in local space (x, y).
  const Rect& localBounds() const { return localBounds_; }
  // False when a triangle names a vertex that does not exist: such a mesh is not drawn.
  bool trianglesValid() const { return maxIndex_ < vertexCount() && minIndex_ >= 0; }

  // Change tracking for renderers. Geometry: any change of vertices or triangles. Colours: an epoch
  // that moves on whole-array writes, plus the ranges written since the epoch began.
  std::uint64_t geometryVersion() const { return geometryVersion_; }
  std::uint64_t colorEpoch() const { return colorEpoch_; }
  const std::vector<ColorRange>& colorLog() const { return colorLog_; }

 private:
  void NewColorEpoch();

  std::vector<Vec3> vertices_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Rect localBounds_;
  int maxIndex_ = -1;
  int minIndex_ = 0;
  std::uint64_t geometryVersion_ = 1;
  std::uint64_t colorEpoch_ = 1;
  std::vector<ColorRange> colorLog_;
  std::size_t loggedVertices_ = 0;
};

}  // namespace engine
