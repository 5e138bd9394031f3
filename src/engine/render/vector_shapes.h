#pragma once

#include <span>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Mesh;

// Flat shapes drawn as a mesh, painted in the order they are added: sharp at any zoom, where a
// picture of them would blur once magnified. Edges that are not straight along an axis get a soft
// rim: a band of `edgeWidth` world units across the outline, fading from the shape's colour to
// clear, so that a slanted or round edge is smoothed as a picture's would be. The band is kept at
// one screen pixel by handing Write the width a pixel has at the camera's zoom.
class VectorShapes {
 public:
  // An axis-aligned rectangle, `top` at its upper edge blending to `bottom` at its lower one.
  void AddRect(Rect rect, Color top, Color bottom);
  // A simple polygon (no crossing edges) in either winding.
  void AddPolygon(std::span<const Vec2> points, Color color);
  // An ellipse, as a polygon of `segments` sides.
  void AddEllipse(Vec2 centre, Vec2 radii, Color color, int segments);
  // Soft rims leave out the sides of this rectangle: the edge of the world the shapes fill.
  void SetBounds(Rect bounds) { bounds_ = bounds; }

  bool empty() const { return triangles_.empty(); }
  int vertexCount() const { return static_cast<int>(base_.size()); }
  // The segments an ellipse of radius `radius` needs so that its sides stray from the curve by at
  // most half a pixel when a world unit is `pixelsPerUnit` pixels.
  static int SegmentsFor(float radius, float pixelsPerUnit);

  // The whole mesh: vertices, colours and triangles.
  void Build(Mesh& mesh, float edgeWidth) const;
  // Only the vertices, for another edge width (the camera zoomed).
  void WritePositions(Mesh& mesh, float edgeWidth) const;

 private:
  // Adds the filled outline (counter-clockwise) with its soft rim.
  void AddOutline(std::span<const Vec2> outline, std::span<const Color> colors, bool soft);
  int AddVertex(Vec2 at, Vec2 rim, Color color);

  std::vector<Vec2> base_;
  // Where a vertex moves per unit of edge width: inner rim vertices inwards, outer ones outwards.
  std::vector<Vec2> rim_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Rect bounds_{};
};

}  // namespace engine
