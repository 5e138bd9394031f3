#include "engine/render/vector_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// The area the opaque triangles cover (those whose three corners are opaque): the shapes' fills.
float FilledArea(const Mesh& mesh) {
  float area = 0;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    if (mesh.colors()[static_cast<std::size_t>(t[i])].a < 1 ||
        mesh.colors()[static_cast<std::size_t>(t[i + 1])].a < 1 ||
        mesh.colors()[static_cast<std::size_t>(t[i + 2])].a < 1)
      continue;
    const Vec3 a = v[static_cast<std::size_t>(t[i])], b = v[static_cast<std::size_t>(t[i + 1])],
               c = v[static_cast<std::size_t>(t[i + 2])];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// A concave polygon (an L of area 3), in either winding, fills exactly its area without a soft
// rim; with one, its fill shrinks and its rim reaches out by half the edge width each way.
TEST(VectorShapesTest, PolygonsFillTheirAreaAndTheirRimStraddlesTheOutline) {
  const std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    std::vector<Vec2> points = l;
    if (reversed) points.assign(l.rbegin(), l.rend());
    VectorShapes shapes;
    shapes.AddPolygon(points, Color::White());
    Mesh mesh;
    shapes.Build(mesh, 0);
    EXPECT_NEAR(FilledArea(mesh), 3, 1e-4f);
    shapes.WritePositions(mesh, 0.1f);
    EXPECT_LT(FilledArea(mesh), 3);
    EXPECT_NEAR(mesh.localBounds().x, -0.05f, 1e-4f);
    EXPECT_NEAR(mesh.localBounds().width, 2.1f, 1e-4f);
  }
}

// A rectangle blends from its top colour to its bottom one and has no rim; an ellipse is cut
// finely enough for the zoom; the world's edge keeps rims from reaching past it.
TEST(VectorShapesTest, RectanglesEllipsesAndTheWorldsEdge) {
  VectorShapes shapes;
  shapes.SetBounds({0, 0, 10, 10});
  shapes.AddRect({0, 0, 10, 5}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  shapes.AddPolygon(std::vector<Vec2>{{0, 5}, {5, 5}, {0, 10}}, Color::White());
  Mesh mesh;
  shapes.Build(mesh, 1);
  EXPECT_EQ(mesh.colors()[0], (Color{0, 0, 1, 1})) << "the rectangle's lower left";
  EXPECT_EQ(mesh.colors()[1], (Color{1, 0, 0, 1})) << "its upper left";
  EXPECT_GE(mesh.localBounds().x, 0) << "no rim left of the world";
  EXPECT_LE(mesh.localBounds().yMax(), 10);
  EXPECT_GT(mesh.localBounds().xMax(), 5) << "a rim inside the world";
  // Half a pixel of error at most: an ellipse of radius 2 seen at 960 pixels a unit.
  const int segments = VectorShapes::SegmentsFor(2, 960);
  const float error = 2 * (1 - std::cos(3.14159265f / static_cast<float>(segments))) * 960;
  EXPECT_LE(error, 0.5f);
  EXPECT_GE(segments, 12);
}

}  // namespace
}  // namespace engine
