#pragma once

#include <span>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Mesh;

// Flat shapes drawn as meshes, painted in the order they are added: sharp at any zoom, where a
// picture of them would blur once magnified. Edges that are not straight along an axis get a soft
// rim: a band of `edgeWidth` world units across the outline, fading from the shape's colour to
// clear, so that a slanted or round edge is smoothed as a picture's would be. The band is kept at
// one screen pixel by handing WritePositions the width a pixel has at the camera's zoom.
//
// The fills go to one mesh, all opaque, and the rims to another drawn over them: a rasteriser
// blends only the thin rims, not every pixel of the scene. (A rim of one shape thus shows over a
// later shape that covers its edge; scenes keep such edges straight along an axis.)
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

  bool empty() const { return fill_.triangles.empty(); }
  // The segments an ellipse of radius `radius` needs so that its sides stray from the curve by at
  // most half a pixel when a world unit is `pixelsPerUnit` pixels.
  static int SegmentsFor(float radius, float pixelsPerUnit);

  // The whole meshes of the fills and of the rims: vertices, colours and triangles.
  void Build(Mesh& fills, Mesh& rims, float edgeWidth) const;
  // Only the vertices, for another edge width (the camera zoomed).
  void WritePositions(Mesh& fills, Mesh& rims, float edgeWidth) const;

 private:
  struct Part {
    std::vector<Vec2> base;
    // Where a vertex moves per unit of edge width: the fill's outline and a rim's inner side
    // inwards, a rim's outer side outwards.
    std::vector<Vec2> shift;
    std::vector<Color> colors;
    std::vector<int> triangles;
    int Add(Vec2 at, Vec2 shiftBy, Color color);
    void Build(Mesh& mesh, float edgeWidth) const;
    void WritePositions(Mesh& mesh, float edgeWidth) const;
  };
  // Adds the filled outline (counter-clockwise) with its soft rim.
  void AddOutline(std::span<const Vec2> outline, Color color);

  Part fill_, rim_;
  Rect bounds_{};
};

}  // namespace engine
