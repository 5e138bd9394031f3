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

// A concave polygon (an L of area 3), in either winding, fills exactly its area at no edge width; at
// one its fill keeps half the width in, under the rim that would straddle a slanted edge (this
// one's are all straight along an axis, and need none).
TEST(VectorShapesTest, PolygonsFillTheirAreaAndTheirRimStraddlesTheOutline) {
  const std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    std::vector<Vec2> points = l;
    if (reversed) points.assign(l.rbegin(), l.rend());
    VectorShapes shapes;
    shapes.AddPolygon(points, Color::White());
    Mesh mesh, rims;
    shapes.Build(mesh, rims, 0);
    EXPECT_NEAR(FilledArea(mesh), 3, 1e-4f);
    EXPECT_EQ(rims.vertexCount(), 0) << "every edge is straight along an axis";
    shapes.WritePositions(mesh, rims, 0.1f);
    EXPECT_LT(FilledArea(mesh), 3);
    EXPECT_NEAR(mesh.localBounds().x, 0.05f, 1e-4f) << "the fill keeps half the edge width in";
  }
}

// A rectangle blends from its top colour to its bottom one and has no rim; an ellipse is cut
// finely enough for the zoom; the world's edge keeps rims from reaching past it.
TEST(VectorShapesTest, RectanglesEllipsesAndTheWorldsEdge) {
  VectorShapes shapes;
  shapes.SetBounds({0, 0, 10, 10});
  shapes.AddRect({0, 0, 10, 5}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  shapes.AddPolygon(std::vector<Vec2>{{0, 5}, {5, 5}, {0, 10}}, Color::White());
  Mesh mesh, rims;
  shapes.Build(mesh, rims, 1);
  // Bands of one colour each, from the top's to the bottom's (then the triangle's three corners).
  EXPECT_GT(mesh.colors()[0].r, 0.95f) << "the rectangle's highest band";
  EXPECT_LT(mesh.colors()[static_cast<std::size_t>(mesh.vertexCount() - 3 - 4)].r, 0.05f) << "its lowest";
  EXPECT_EQ(mesh.colors()[0], mesh.colors()[1]);
  // The triangle's one slanted edge has a rim, reaching half a width out, and no further out of
  // the world than its edge.
  ASSERT_EQ(rims.vertexCount(), 4);
  EXPECT_GE(rims.localBounds().x, 0) << "no rim left of the world";
  EXPECT_LE(rims.localBounds().yMax(), 10);
  EXPECT_GT(rims.localBounds().xMax(), 5) << "a rim inside the world";
  // Half a pixel of error at most: an ellipse of radius 2 seen at 960 pixels a unit.
  const int segments = VectorShapes::SegmentsFor(2, 960);
  const float error = 2 * (1 - std::cos(3.14159265f / static_cast<float>(segments))) * 960;
  EXPECT_LE(error, 0.5f);
  EXPECT_GE(segments, 12);
}

}  // namespace
}  // namespace engine
