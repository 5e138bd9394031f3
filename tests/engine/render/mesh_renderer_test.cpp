#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "render_fixture.h"

namespace engine::testing_render {
namespace {

using MeshRendererTest = RenderFixture;

const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color BLACK{0, 0, 0, 1};

// Quads laid out like the board's: vertex 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right,
// triangles (b, b+3, b+1) and (b+3, b+2, b+1).
void AddQuad(std::vector<Vec3>& v, std::vector<int>& t, float cx, float cy, float half) {
  int b = static_cast<int>(v.size());
  v.push_back({cx - half, cy - half, 0});
  v.push_back({cx - half, cy + half, 0});
  v.push_back({cx + half, cy + half, 0});
  v.push_back({cx + half, cy - half, 0});
  for (int i : {b, b + 3, b + 1, b + 3, b + 2, b + 1}) t.push_back(i);
}

MeshRenderer& QuadMesh(Scene& scene, const char* name, float cx, float cy, float half, Color color,
                       int order) {
  auto& r = scene.CreateObject(name).AddComponent<MeshRenderer>();
  std::vector<Vec3> v;
  std::vector<int> t;
  AddQuad(v, t, cx, cy, half);
  r.mesh->SetVertices(std::move(v));
  r.mesh->SetTriangles(std::move(t));
  r.mesh->SetColors(std::vector<Color>(4, color));
  r.sortingOrder = order;
  return r;
}

TEST_F(MeshRendererTest, HigherSortingOrderCoversLowerWhateverTheCreationOrder) {
  // Red is created first but has the higher order; the quads overlap in the middle.
  auto& red = QuadMesh(scene, "Red", -0.25f, 0, 0.5f, RED, 1);
  QuadMesh(scene, "Blue", 0.25f, 0, 0.5f, BLUE, 0);
  auto image = Frame();
  EXPECT_TRUE(Near(At(*image, 100, 100), RED));
  EXPECT_TRUE(Near(At(*image, 60, 100), RED));
  EXPECT_TRUE(Near(At(*image, 140, 100), BLUE));
  EXPECT_TRUE(Near(At(*image, 100, 30), BLACK));
  EXPECT_EQ(renderer().lastFrameStats().geometryCalls, 2);

  // A quad patched to clear (a painted tile's cover) lets what is under it show, and back again.
  red.mesh->SetQuadColor(0, Color::Clear());
  image = Frame();
  EXPECT_TRUE(Near(At(*image, 100, 100), BLUE));
  EXPECT_TRUE(Near(At(*image, 60, 100), BLACK));
  red.mesh->SetQuadColor(0, RED);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), RED));
}

TEST_F(MeshRendererTest, EqualOrdersDrawFartherFirstThenInCreationOrder) {
  auto& red = QuadMesh(scene, "Red", 0, 0, 0.5f, RED, 0);
  QuadMesh(scene, "Blue", 0, 0, 0.5f, BLUE, 0);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLUE));  // created later
  red.transform().SetLocalPosition({0, 0, -1});     // nearer the camera at z = -10
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), RED));
}

TEST_F(MeshRendererTest, RecolouringOneQuadOfTenThousandWritesOnlyItsFourVertices) {
  // 100 x 100 quads filling the 2 x 2 view: each quad is 2 x 2 pixels.
  auto& r = scene.CreateObject("Board").AddComponent<MeshRenderer>();
  std::vector<Vec3> v;
  std::vector<int> t;
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 100; ++y) AddQuad(v, t, -1 + (x + 0.5f) * 0.02f, -1 + (y + 0.5f) * 0.02f, 0.01f);
  r.mesh->SetVertices(std::move(v));
  r.mesh->SetTriangles(std::move(t));
  r.mesh->SetColors(std::vector<Color>(40000, RED));
  Frame();
  EXPECT_EQ(r.lastDraw().verticesTransformed, 40000);
  EXPECT_EQ(r.lastDraw().verticesRecoloured, 40000);

  // Quad 4321 is column 43, row 21: pixel (87, 200 - 43 = 157).
  const int quad = 43 * 100 + 21;
  r.mesh->SetQuadColor(quad, GREEN);
  auto image = Frame();
  EXPECT_EQ(r.lastDraw().verticesRecoloured, 4);
  EXPECT_EQ(r.lastDraw().verticesTransformed, 0);
  EXPECT_TRUE(Near(At(*image, 87, 157), GREEN));
  EXPECT_TRUE(Near(At(*image, 89, 157), RED));
  EXPECT_TRUE(Near(At(*image, 87, 155), RED));

  // A frame without changes writes nothing; moving the camera moves every vertex but recolours none.
  Frame();
  EXPECT_EQ(r.lastDraw().verticesRecoloured, 0);
  EXPECT_EQ(r.lastDraw().verticesTransformed, 0);
  camera->transform().SetLocalPosition({0.5f, 0, -10});
  Frame();
  EXPECT_EQ(r.lastDraw().verticesRecoloured, 0);
  EXPECT_EQ(r.lastDraw().verticesTransformed, 40000);

  // Zoomed in on 10 x 10 quads, only the triangles near the view are handed over, and the view is
  // still covered to its edges.
  camera->transform().SetLocalPosition({0.013f, -0.007f, -10});
  camera->orthographicSize = 0.1f;
  image = Frame();
  EXPECT_GT(r.lastDraw().trianglesDrawn, 200);
  EXPECT_LT(r.lastDraw().trianglesDrawn, 400);
  for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}, {100, 100}})
    EXPECT_TRUE(Near(At(*image, x, y), RED)) << x << "," << y;
  camera->orthographicSize = 1;
  camera->transform().SetLocalPosition({0, 0, -10});
  Frame();
  EXPECT_EQ(r.lastDraw().trianglesDrawn, 20000);

  // Out-of-range quads are ignored.
  r.mesh->SetQuadColor(10000, BLUE);
  r.mesh->SetQuadColor(-1, BLUE);
  Frame();
  EXPECT_EQ(r.lastDraw().verticesRecoloured, 0);
}

TEST_F(MeshRendererTest, TrianglesChosenForAZoomedViewKeepTheirStackingOrder) {
  // 1,500 quads in a row, and a last one stacked on the first: the later triangles stay on top.
  auto& r = scene.CreateObject("Row").AddComponent<MeshRenderer>();
  std::vector<Vec3> v;
  std::vector<int> t;
  for (int i = 0; i < 1500; ++i) AddQuad(v, t, i * 0.1f, 0, 0.05f);
  AddQuad(v, t, 0, 0, 0.05f);
  std::vector<Color> colors(v.size(), RED);
  std::fill(colors.end() - 4, colors.end(), BLUE);
  r.mesh->SetVertices(std::move(v));
  r.mesh->SetTriangles(std::move(t));
  r.mesh->SetColors(std::move(colors));
  camera->orthographicSize = 0.2f;
  auto image = Frame();
  EXPECT_LT(r.lastDraw().trianglesDrawn, 20);
  EXPECT_TRUE(Near(At(*image, 100, 100), BLUE));
  EXPECT_TRUE(Near(At(*image, 190, 100), RED));  // the next quad along
}

TEST_F(MeshRendererTest, TwoCamerasKeepTheirOwnBuffersAndBothSeeAColourChange) {
  auto& r = QuadMesh(scene, "Quad", 0, 0, 0.5f, RED, 0);
  GameObject& second = scene.CreateObject("Second");
  second.transform().SetLocalPosition({0.5f, 0, -10});
  auto& cam2 = second.AddComponent<Camera>();
  cam2.orthographicSize = 1;
  cam2.depth = 1;
  cam2.viewport = {0.5f, 0, 0.5f, 1};
  Frame();
  Frame();
  EXPECT_EQ(r.lastDraw().verticesTransformed, 0);  // each camera's buffer is still valid
  r.mesh->SetQuadColor(0, GREEN);
  auto image = Frame();
  EXPECT_EQ(r.lastDraw().verticesRecoloured, 4);  // the second camera's patch
  // Left half: the first camera (quad centred at 100); right half: the second, quad to the left.
  EXPECT_TRUE(Near(At(*image, 60, 100), GREEN));
  EXPECT_TRUE(Near(At(*image, 120, 100), GREEN));
}

TEST_F(MeshRendererTest, FadeMultipliesAlphaAndBrokenTrianglesDrawNothing) {
  auto& r = QuadMesh(scene, "Quad", 0, 0, 0.5f, RED, 0);
  r.SetAlpha(0.5f);
  Color c = At(*Frame(), 100, 100);
  EXPECT_NEAR(c.r, 0.5f, 0.02f);

  // Triangles that name missing vertices (vertices replaced by a smaller set) are refused at draw.
  std::vector<std::string> lines;
  auto guard = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  r.mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLACK));
  EXPECT_FALSE(lines.empty());
  EXPECT_EQ(renderer().lastFrameStats().geometryCalls, 0);

  // Clearing the mesh leaves nothing to draw; colours of the wrong count are refused.
  r.mesh->Clear();
  EXPECT_FALSE(r.mesh->SetColors({RED}));
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLACK));
}

TEST_F(MeshRendererTest, DisabledOrInactiveRenderersAndOffScreenMeshesAreSkipped) {
  auto& r = QuadMesh(scene, "Quad", 0, 0, 0.5f, RED, 0);
  auto& far = QuadMesh(scene, "Far", 10, 10, 0.5f, BLUE, 0);
  Frame();
  EXPECT_EQ(renderer().lastFrameStats().renderersDrawn, 1);
  (void)far;
  r.SetEnabled(false);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLACK));
  r.SetEnabled(true);
  r.gameObject().SetActive(false);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLACK));
  r.gameObject().SetActive(true);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), RED));
}

}  // namespace
}  // namespace engine::testing_render
